#include "app/script_runner.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "engine/log.hpp"
#include "engine/ui.hpp"

namespace corvain {

namespace {

std::optional<long> ParseInt(const std::string& text) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(const std::string& text) {
    try {
        std::size_t used = 0;
        double value = std::stod(text, &used);
        if (used != text.size() || !(value >= 0) || !std::isfinite(value)) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

const engine::Label* LabelOf(const engine::Object& object) {
    return object.FindComponentInChildren<engine::Label>(false);
}

engine::Selectable* PressableOf(engine::Object& object) {
    for (engine::Selectable* s : object.ComponentsInChildren<engine::Selectable>(false))
        if (s->interactable) return s;
    return nullptr;
}

// The number of words each command takes after its name.
int Arity(const std::string& command) {
    static const std::pair<const char*, int> table[] = {
        {"wait", 1},          {"frames", 1},       {"press", 1},
        {"tap", 2},           {"key", 1},          {"background", 1},
        {"set", 3},           {"delete", 1},       {"expect-scene", 1},
        {"expect-key", 2},    {"expect-log", 1},   {"expect-visible", 1},
        {"expect-hidden", 1}, {"expect-text", 2},  {"expect-children", 2},
        {"screenshot", 1},    {"expect-color", 3}, {"quit", 0},
    };
    for (auto& [name, n] : table)
        if (command == name) return n;
    return -1;
}

}  // namespace

std::optional<std::vector<std::string>> ScriptRunner::Tokenize(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "unclosed double quote";
                return std::nullopt;
            }
            words.push_back(std::move(word));
        } else {
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

int ScriptRunner::Run(const std::string& text, const std::string& scriptName) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool quit = false;
    while (!quit && std::getline(in, line)) {
        ++number;
        std::string error;
        auto words = Tokenize(line, error);
        std::optional<std::string> failure;
        if (!words) {
            failure = error;
        } else if (words->empty()) {
            continue;
        } else if (int arity = Arity(words->front()); arity < 0) {
            failure = "unknown command";
        } else if (static_cast<int>(words->size()) - 1 != arity) {
            failure =
                "expects " + std::to_string(arity) + " argument(s), got " + std::to_string(words->size() - 1);
        } else {
            failure = Execute(*words, quit);
        }
        if (failure) {
            std::string message = scriptName + ":" + std::to_string(number) + ": " + line + "\n  " + *failure;
            engine::Log::Error("script failed at line " + std::to_string(number));
            std::cerr << message << "\n";
            game_.Quit();
            return 1;
        }
    }
    game_.Quit();
    return 0;
}

void ScriptRunner::Frames(long count) {
    for (long i = 0; i < count; ++i) frontend_.Frame();
}

engine::Object* ScriptRunner::FindPath(const engine::World& world, const std::string& path) {
    std::size_t slash = path.find('/');
    engine::Object* object = world.Find(path.substr(0, slash));
    while (object && slash != std::string::npos) {
        std::size_t next = path.find('/', slash + 1);
        object = object->FindDescendant(path.substr(slash + 1, next - slash - 1), true);
        slash = next;
    }
    return object;
}

std::optional<std::string> ScriptRunner::Execute(const std::vector<std::string>& w, bool& quit) {
    engine::World& world = game_.World();
    platform::SettingsStore& store = game_.Store();
    const std::string& cmd = w[0];

    if (cmd == "wait") {
        auto seconds = ParseSeconds(w[1]);
        if (!seconds) return "not a number of seconds: " + w[1];
        long frames = std::lround(*seconds / Game::kFrame);
        Frames(frames);
        return std::nullopt;
    }
    if (cmd == "frames") {
        auto n = ParseInt(w[1]);
        if (!n || *n < 0) return "not a number of frames: " + w[1];
        Frames(*n);
        return std::nullopt;
    }
    if (cmd == "press") {
        engine::Object* object = Resolve(w[1]);
        if (!object) return "no visible object named " + w[1] + " on " + world.ActiveSceneName();
        engine::Selectable* control = PressableOf(*object);
        if (!control) return "no interactable button at or below " + w[1];
        world.QueuePress(control);
        Frames(1);
        return std::nullopt;
    }
    if (cmd == "tap") {
        auto x = ParseSeconds(w[1]), y = ParseSeconds(w[2]);
        if (!x || !y) return "tap needs two coordinates";
        engine::Rect r = world.CanvasToScreen({{float(*x), float(*y)}, {float(*x), float(*y)}});
        world.GetInput().SetPointer(r.min, true);
        Frames(1);
        world.GetInput().SetPointer(r.min, false);
        Frames(1);
        return std::nullopt;
    }
    if (cmd == "key") {
        if (w[1] != "back") return "the only key is back";
        world.GetInput().PressBackKey();
        Frames(1);
        return std::nullopt;
    }
    if (cmd == "background") {
        auto seconds = ParseSeconds(w[1]);
        if (!seconds) return "not a number of seconds: " + w[1];
        game_.Background(*seconds);
        return std::nullopt;
    }
    if (cmd == "set") {
        if (w[2] == "int") {
            auto v = ParseInt(w[3]);
            if (!v || *v < INT32_MIN || *v > INT32_MAX) return "not a 32-bit integer: " + w[3];
            store.SetInt(w[1], static_cast<std::int32_t>(*v));
        } else if (w[2] == "string") {
            store.SetString(w[1], w[3]);
        } else {
            return "the type is int or string, not " + w[2];
        }
        return std::nullopt;
    }
    if (cmd == "delete") {
        store.DeleteKey(w[1]);
        return std::nullopt;
    }
    if (cmd == "expect-scene") {
        if (world.ActiveSceneName() == w[1]) return std::nullopt;
        return "the scene is " + Quote(world.ActiveSceneName());
    }
    if (cmd == "expect-key") {
        std::string found = "absent";
        for (const auto& entry : store.Entries()) {
            if (entry.key != w[1]) continue;
            if (auto* i = std::get_if<std::int32_t>(&entry.value)) found = std::to_string(*i);
            if (auto* s = std::get_if<std::string>(&entry.value)) found = *s;
        }
        if (found == w[2]) return std::nullopt;
        return "the key holds " + (found == "absent" ? found : Quote(found));
    }
    if (cmd == "expect-log") {
        auto lines = engine::Log::LinesSince(logCursor_);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find(w[1]) != std::string::npos) {
                logCursor_ += i + 1;
                return std::nullopt;
            }
        }
        std::string recent;
        for (std::size_t i = lines.size() > 5 ? lines.size() - 5 : 0; i < lines.size(); ++i)
            recent += "\n    " + lines[i].text;
        return "no such log line since the previous expect-log; the last lines:" +
               (recent.empty() ? " none" : recent);
    }
    if (cmd == "expect-visible") {
        if (Resolve(w[1])) return std::nullopt;
        return "no visible object named " + w[1] + " on " + world.ActiveSceneName();
    }
    if (cmd == "expect-hidden") {
        if (!Resolve(w[1])) return std::nullopt;
        return "a visible object named " + w[1] + " is there";
    }
    if (cmd == "expect-text") {
        engine::Object* object = Resolve(w[1]);
        if (!object) return "no visible object named " + w[1];
        const engine::Label* label = LabelOf(*object);
        if (!label) return "no label at or below " + w[1];
        if (label->text == w[2]) return std::nullopt;
        return "the label shows " + Quote(label->text);
    }
    if (cmd == "expect-children") {
        engine::Object* object = Resolve(w[1]);
        if (!object) return "no visible object named " + w[1];
        auto n = ParseInt(w[2]);
        if (!n) return "not a number: " + w[2];
        if (static_cast<long>(object->ChildCount()) == *n) return std::nullopt;
        return "it has " + std::to_string(object->ChildCount()) + " children";
    }
    if (cmd == "screenshot") {
        std::string error;
        if (frontend_.Screenshot(w[1], error)) return std::nullopt;
        return error;
    }
    if (cmd == "expect-color") {
        auto x = ParseSeconds(w[1]), y = ParseSeconds(w[2]);
        unsigned rgb = 0;
        if (!x || !y) return "expect-color needs two coordinates";
        if (w[3].size() != 6 || std::sscanf(w[3].c_str(), "%6x", &rgb) != 1)
            return "the colour is RRGGBB in hex";
        engine::Color seen;
        std::string error;
        if (!frontend_.PixelAt({float(*x), float(*y)}, seen, error)) return error;
        // Edges are smoothed and scaled, so a colour within a small distance counts.
        auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
        if (near(seen.r, int(rgb >> 16 & 255)) && near(seen.g, int(rgb >> 8 & 255)) &&
            near(seen.b, int(rgb & 255)))
            return std::nullopt;
        char found[8];
        std::snprintf(found, sizeof found, "%02X%02X%02X", seen.r, seen.g, seen.b);
        return std::string("the window shows ") + found + " there";
    }
    if (cmd == "quit") {
        quit = true;
        return std::nullopt;
    }
    return "unknown command";
}

}  // namespace corvain
