#include "app/script_runner.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

std::string TooLong(const char* command, const std::string& given, double most, const char* unit) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%.0f", most);
    return std::string(command) + " " + ScriptRunner::Shown(given) + " is too long: at most " + limit + " " +
           unit + " per command";
}

const engine::Label* LabelOf(const engine::Object& object) {
    return object.FindComponentInChildren<engine::Label>(false);
}

engine::Selectable* PressableOf(engine::Object& object) {
    for (engine::Selectable* s : object.ComponentsInChildren<engine::Selectable>(false))
        if (s->interactable) return s;
    return nullptr;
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

std::string ScriptRunner::Shown(const std::string& text) {
    if (text.size() <= kQuotedLength) return text;
    std::size_t cut = kQuotedLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::optional<std::string> ScriptRunner::ReadScript(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        error = "there is no script " + path;
        return std::nullopt;
    }
    // A folder reads as nothing and a device may never end: neither is a script.
    if (!fs::is_regular_file(status)) {
        error = "the script " + path + " is not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kLongestScript) {
        error = "the script " + path + " is " + (ec ? "of unknown size" : std::to_string(size) + " bytes") +
                "; at most " + std::to_string(kLongestScript) + " are read";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    return text.str();
}

std::variant<std::vector<ScriptRunner::Line>, ScriptRunner::ParseFailure> ScriptRunner::Parse(
    const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string error;
        auto words = Tokenize(line, error);
        if (!words) return ParseFailure{number, line, error};
        if (words->empty()) continue;
        const Command* command = Find(words->front());
        if (!command) return ParseFailure{number, line, "unknown command"};
        if (words->size() - 1 != command->Arity())
            return ParseFailure{number, line,
                                "expects " + std::to_string(command->Arity()) + " argument(s), got " +
                                    std::to_string(words->size() - 1)};
        lines.push_back({number, std::move(*words)});
    }
    if (lines.empty()) return ParseFailure{0, "", "the script holds no command"};
    return lines;
}

int ScriptRunner::Run(const std::string& text, const std::string& scriptName) {
    auto fail = [&](int number, const std::string& line, const std::string& why) {
        std::string message = scriptName + ":" + std::to_string(number) + ": " + Shown(line) + "\n  " + why;
        engine::Log::Error("script failed at line " + std::to_string(number));
        std::cerr << message << "\n";
        game_.Quit();
        return 1;
    };
    auto parsed = Parse(text);
    if (auto* failure = std::get_if<ParseFailure>(&parsed))
        return fail(failure->line, failure->text, failure->why);

    std::istringstream in(text);
    std::vector<std::string> texts;  // each line as written, for the message
    for (std::string line; std::getline(in, line);) texts.push_back(std::move(line));
    quit_ = false;
    for (const Line& line : std::get<std::vector<Line>>(parsed)) {
        if (quit_) break;
        if (std::optional<std::string> failure = Execute(line.words))
            return fail(line.number, texts[static_cast<std::size_t>(line.number - 1)], *failure);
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

const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
    // The README's script-language table lists these rows; a test holds the two together.
    static const std::vector<Command> commands = {
        {"wait", "SECONDS", &ScriptRunner::Wait},
        {"frames", "N", &ScriptRunner::FramesCommand},
        {"press", "NAME", &ScriptRunner::Press},
        {"tap", "X Y", &ScriptRunner::Tap},
        {"key", "back", &ScriptRunner::Key},
        {"background", "SECONDS", &ScriptRunner::Background},
        {"set", "KEY int|string VALUE", &ScriptRunner::Set},
        {"delete", "KEY", &ScriptRunner::Delete},
        {"expect-scene", "NAME", &ScriptRunner::ExpectScene},
        {"expect-key", "KEY VALUE", &ScriptRunner::ExpectKey},
        {"expect-log", "TEXT", &ScriptRunner::ExpectLog},
        {"expect-visible", "NAME", &ScriptRunner::ExpectVisible},
        {"expect-hidden", "NAME", &ScriptRunner::ExpectHidden},
        {"expect-text", "NAME TEXT", &ScriptRunner::ExpectText},
        {"expect-children", "NAME N", &ScriptRunner::ExpectChildren},
        {"screenshot", "FILE.png", &ScriptRunner::Screenshot},
        {"expect-color", "X Y RRGGBB", &ScriptRunner::ExpectColor},
        {"clock", "set|advance VALUE", &ScriptRunner::ClockCommand},
        {"quit", "", &ScriptRunner::Quit},
    };
    return commands;
}

const ScriptRunner::Command* ScriptRunner::Find(const std::string& name) {
    for (const Command& command : Commands())
        if (name == command.name) return &command;
    return nullptr;
}

std::optional<std::string> ScriptRunner::Execute(const std::vector<std::string>& words) {
    const Command* command = Find(words.front());
    if (!command) return "unknown command";
    return (this->*command->handler)(Args(words.begin() + 1, words.end()));
}

std::size_t ScriptRunner::Command::Arity() const {
    std::istringstream in(arguments);
    std::size_t n = 0;
    for (std::string word; in >> word;) ++n;
    return n;
}

std::optional<std::string> ScriptRunner::Wait(const Args& a) {
    auto seconds = ParseSeconds(a[0]);
    if (!seconds) return "not a number of seconds: " + Shown(a[0]);
    if (*seconds > kLongestWait) return TooLong("wait", a[0], kLongestWait, "seconds");
    Frames(std::lround(*seconds / Game::kFrame));
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::ClockCommand(const Args& a) {
    if (a[0] == "set") {
        auto local = platform::LocalClock::Parse(a[1]);
        if (!local) return "not a local date and time \"YYYY-MM-DD HH:MM:SS\": " + Shown(a[1]);
        game_.Clock().SetLocal(*local);
        return std::nullopt;
    }
    if (a[0] == "advance") {
        auto seconds = ParseSeconds(a[1]);
        if (!seconds) return "not a number of seconds: " + Shown(a[1]);
        if (*seconds > kLongestAway) return TooLong("clock advance", a[1], kLongestAway, "seconds");
        game_.Clock().Advance(*seconds);
        return std::nullopt;
    }
    return "clock takes set or advance, not " + Shown(a[0]);
}

std::optional<std::string> ScriptRunner::FramesCommand(const Args& a) {
    auto n = ParseInt(a[0]);
    if (!n || *n < 0) return "not a number of frames: " + Shown(a[0]);
    if (*n > std::lround(kLongestWait / Game::kFrame))
        return TooLong("frames", a[0], std::lround(kLongestWait / Game::kFrame), "frames");
    Frames(*n);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Press(const Args& a) {
    engine::World& world = game_.World();
    engine::Object* object = Resolve(a[0]);
    if (!object) return "no visible object named " + Shown(a[0]) + " on " + world.ActiveSceneName();
    engine::Selectable* control = PressableOf(*object);
    if (!control) return "no interactable button at or below " + Shown(a[0]);
    world.QueuePress(control);
    Frames(1);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Tap(const Args& a) {
    engine::World& world = game_.World();
    auto x = ParseSeconds(a[0]), y = ParseSeconds(a[1]);
    if (!x || !y) return "tap needs two coordinates";
    engine::Rect r = world.CanvasToScreen({{float(*x), float(*y)}, {float(*x), float(*y)}});
    world.GetInput().SetPointer(r.min, true);
    Frames(1);
    world.GetInput().SetPointer(r.min, false);
    Frames(1);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Key(const Args& a) {
    engine::World& world = game_.World();
    if (a[0] != "back") return "the only key is back";
    world.GetInput().PressBackKey();
    Frames(1);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Background(const Args& a) {
    auto seconds = ParseSeconds(a[0]);
    if (!seconds) return "not a number of seconds: " + Shown(a[0]);
    if (*seconds > kLongestAway) return TooLong("background", a[0], kLongestAway, "seconds");
    game_.Background(*seconds);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Set(const Args& a) {
    platform::SettingsStore& store = game_.Store();
    if (a[1] == "int") {
        auto v = ParseInt(a[2]);
        if (!v || *v < INT32_MIN || *v > INT32_MAX) return "not a 32-bit integer: " + Shown(a[2]);
        store.SetInt(a[0], static_cast<std::int32_t>(*v));
    } else if (a[1] == "string") {
        store.SetString(a[0], a[2]);
    } else {
        return "the type is int or string, not " + Shown(a[1]);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Delete(const Args& a) {
    platform::SettingsStore& store = game_.Store();
    store.DeleteKey(a[0]);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::ExpectScene(const Args& a) {
    engine::World& world = game_.World();
    if (world.ActiveSceneName() == a[0]) return std::nullopt;
    return "the scene is " + Quote(world.ActiveSceneName());
}

std::optional<std::string> ScriptRunner::ExpectKey(const Args& a) {
    platform::SettingsStore& store = game_.Store();
    std::string found = "absent";
    for (const auto& entry : store.Entries()) {
        if (entry.key != a[0]) continue;
        if (auto* i = std::get_if<std::int32_t>(&entry.value)) found = std::to_string(*i);
        if (auto* s = std::get_if<std::string>(&entry.value)) found = *s;
    }
    if (found == a[1]) return std::nullopt;
    return "the key holds " + (found == "absent" ? found : Quote(found));
}

std::optional<std::string> ScriptRunner::ExpectLog(const Args& a) {
    auto lines = log_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find(a[0]) != std::string::npos) {
            log_.Drop(i + 1);
            return std::nullopt;
        }
    }
    std::string recent;
    for (std::size_t i = lines.size() > 5 ? lines.size() - 5 : 0; i < lines.size(); ++i)
        recent += "\n    " + lines[i].text;
    return "no such log line since the previous expect-log; the last lines:" +
           (recent.empty() ? " none" : recent);
}

std::optional<std::string> ScriptRunner::ExpectVisible(const Args& a) {
    engine::World& world = game_.World();
    if (Resolve(a[0])) return std::nullopt;
    return "no visible object named " + Shown(a[0]) + " on " + world.ActiveSceneName();
}

std::optional<std::string> ScriptRunner::ExpectHidden(const Args& a) {
    if (!Resolve(a[0])) return std::nullopt;
    return "a visible object named " + Shown(a[0]) + " is there";
}

std::optional<std::string> ScriptRunner::ExpectText(const Args& a) {
    engine::Object* object = Resolve(a[0]);
    if (!object) return "no visible object named " + Shown(a[0]);
    const engine::Label* label = LabelOf(*object);
    if (!label) return "no label at or below " + Shown(a[0]);
    if (label->text == a[1]) return std::nullopt;
    return "the label shows " + Quote(label->text);
}

std::optional<std::string> ScriptRunner::ExpectChildren(const Args& a) {
    engine::Object* object = Resolve(a[0]);
    if (!object) return "no visible object named " + Shown(a[0]);
    auto n = ParseInt(a[1]);
    if (!n) return "not a number: " + Shown(a[1]);
    if (static_cast<long>(object->ChildCount()) == *n) return std::nullopt;
    return "it has " + std::to_string(object->ChildCount()) + " children";
}

std::optional<std::string> ScriptRunner::Screenshot(const Args& a) {
    std::string error;
    if (frontend_.Screenshot(a[0], error)) return std::nullopt;
    return error;
}

std::optional<std::string> ScriptRunner::ExpectColor(const Args& a) {
    auto x = ParseSeconds(a[0]), y = ParseSeconds(a[1]);
    unsigned rgb = 0;
    if (!x || !y) return "expect-color needs two coordinates";
    if (a[2].size() != 6 || std::sscanf(a[2].c_str(), "%6x", &rgb) != 1) return "the colour is RRGGBB in hex";
    engine::Color seen;
    std::string error;
    if (!frontend_.PixelAt({float(*x), float(*y)}, seen, error)) return error;
    // Edges are smoothed and scaled, so a colour within a small distance counts.
    auto near = [](int x1, int x2) { return std::abs(x1 - x2) <= 24; };
    if (near(seen.r, int(rgb >> 16 & 255)) && near(seen.g, int(rgb >> 8 & 255)) &&
        near(seen.b, int(rgb & 255)))
        return std::nullopt;
    char found[8];
    std::snprintf(found, sizeof found, "%02X%02X%02X", seen.r, seen.g, seen.b);
    return std::string("the window shows ") + found + " there";
}

std::optional<std::string> ScriptRunner::Quit(const Args&) {
    quit_ = true;
    return std::nullopt;
}

}  // namespace corvain
