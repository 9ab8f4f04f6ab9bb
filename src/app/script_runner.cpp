/*
 * Plays a text script against a game: Run checks the whole text first, then carries out its
 * commands in order until one fails, a quit is reached or the lines end. Tokenize splits a line
 * into words and Match finds the row of the command table for them, once while parsing and again
 * in Execute, which calls the row's handler. A handler returns nothing when it succeeded and
 * otherwise the reason, which Run prints with the line. Some handlers drive the game through its
 * input, services and the Frontend, others compare its state with what the script expects. The
 * fingers and mouse button held, the quit flag and the places reached in the log and the opened
 * addresses carry over from command to command.
 */
#include "app/script_runner.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ads/base_ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/read_file.hpp"
#include "engine/ui.hpp"

namespace corvain {

namespace {

// Reads a whole decimal number. Blanks, a plus sign, trailing text and values beyond a long give
// nothing; negative numbers pass, so a caller that needs a count checks the sign itself.
std::optional<long> ParseInt(const std::string& text) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Any finite number, negative too (coordinates, distances, scales).
std::optional<double> ParseNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        double value = std::stod(text, &used);
        // stod stops at the first character that does not fit, so "12abc" uses 2 of 5 characters
        // and is refused. It also reads "inf" and "nan", which the second test refuses.
        if (used != text.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    } catch (...) {
        // stod throws when there is no number at all or it is out of range; a script's typing
        // error must become a message, not end the program.
        return std::nullopt;
    }
}

// A finite number of 0 or more. Apart from times it also reads the coordinates of tap and
// expect-color, the finger distances of pinch and the days of expect-notification.
std::optional<double> ParseSeconds(const std::string& text) {
    auto value = ParseNumber(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string TooLong(const char* command, const std::string& given, double most, const char* unit) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%.0f", most);
    return std::string(command) + " " + ScriptRunner::Shown(given) + " is too long: at most " + limit + " " +
           unit + " per command";
}

// Looks below the object as well, so a script can name a button whose text sits in a child.
const engine::Label* LabelOf(const engine::Object& object) {
    return object.FindComponentInChildren<engine::Label>(false);
}

// A player's press on a control that has only just appeared is ignored; so is a script's.
std::optional<std::string> GuardFailure(const engine::World& world, const engine::Selectable& control,
                                        const std::string& what) {
    // Nothing returned means that the press may go ahead. Otherwise it would have no effect, and
    // the script would fail at some later line, so the reason is given here.
    if (!world.PressGuarded(control)) return std::nullopt;
    char shown[32], guard[32];
    std::snprintf(shown, sizeof shown, "%.3f", world.ShownFor(control));
    std::snprintf(guard, sizeof guard, "%g", world.GuardOf(control));
    // The closing words are added only when this control's guard is longer than
    // World::kPressGuard.
    return what + " appeared less than " + guard + " s ago (" + shown + " s), so the press would be ignored; " +
           "wait " + guard + " before pressing a control that has just appeared" +
           (world.GuardOf(control) > engine::World::kPressGuard ? " where the last press was" : "");
}

// The first control that is interactable, so a disabled one does not end the search. A script may
// therefore name a group and press the first usable control in it.
engine::Selectable* PressableOf(engine::Object& object) {
    for (engine::Selectable* s : object.ComponentsInChildren<engine::Selectable>(false))
        if (s->interactable) return s;
    return nullptr;
}

}  // namespace

// Splits a line into words at blanks; double quotes hold a word with blanks together. For example,
// press "Play \"now\"" # go gives the two words press and Play "now". Fails only on a quote that
// is not closed.
std::optional<std::vector<std::string>> ScriptRunner::Tokenize(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // The carriage return counts as a blank because getline removes only the line feed: in a
        // file with CR LF line ends it would otherwise stick to the last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A # starts a comment only where a word could start; inside quotes or within a word,
            // as in a#b, it is an ordinary character.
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
            // The word may be empty: "" is an argument like any other, for example to expect an
            // empty label.
            words.push_back(std::move(word));
        } else {
            // A quote in the middle of a plain word has no special meaning, since quotes are
            // looked for only at a word's start.
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Shortens a long text for a message and adds its full size in bytes. text[cut] is the first byte
// left out; while it is a UTF-8 continuation byte (10xxxxxx) the cut moves back, so a two-byte
// letter across the limit is left out whole and not halved.
std::string ScriptRunner::Shown(const std::string& text) {
    if (text.size() <= kQuotedLength) return text;
    std::size_t cut = kQuotedLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::optional<std::string> ScriptRunner::ReadScript(const std::string& path, std::string& error) {
    // A folder reads as nothing and a device may never end: neither is a script.
    engine::FileRead read = engine::ReadRegularFile(path, kLongestScript);
    if (read.Ok()) return std::move(read.bytes);
    // A missing file gets a sentence of its own; in the other cases read.error completes "the
    // script PATH is ...".
    error = read.status == engine::FileRead::Status::Missing ? "there is no script " + path
                                                             : "the script " + path + " is " + read.error;
    return std::nullopt;
}

std::variant<std::vector<ScriptRunner::Line>, ScriptRunner::ParseFailure> ScriptRunner::Parse(
    const std::string& text) {
    // The whole script is checked before its first command runs, so a misspelt command in the last
    // line fails at once and not after minutes of play. Names, argument counts and, for rows
    // sharing a name, keywords are checked here; the values are left to the handlers.
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string line;
    // Counts blank and comment lines too, so that the number is the one an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string error;
        auto words = Tokenize(line, error);
        if (!words) return ParseFailure{number, line, error};
        if (words->empty()) continue;
        auto match = Match(*words);
        if (const std::string* why = std::get_if<std::string>(&match))
            return ParseFailure{number, line, *why};
        lines.push_back({number, std::move(*words)});
    }
    if (lines.empty()) return ParseFailure{0, "", "the script holds no command"};
    return lines;
}

// Returns the exit status for the process: 0 when the commands that ran succeeded, 1 at the first
// failure. The game is quit on both ways out, so the caller must not do it again.
int ScriptRunner::Run(const std::string& text, const std::string& scriptName) {
    // Shared by parse errors and failing commands, so both are reported as name:line: text, with
    // the reason on the next line.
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
    // Cleared here so that a quit from an earlier Run does not stop this one.
    quit_ = false;
    for (const Line& line : std::get<std::vector<Line>>(parsed)) {
        // Looked at before each command: lines after a quit have been parsed but are not carried
        // out.
        if (quit_) break;
        if (std::optional<std::string> failure = Execute(line.words))
            return fail(line.number, texts[static_cast<std::size_t>(line.number - 1)], *failure);
    }
    game_.Quit();
    return 0;
}

// Runs the frames one by one through the frontend. A count of 0 runs none, so wait 0 and frames 0
// succeed at once.
void ScriptRunner::Frames(long count) {
    for (long i = 0; i < count; ++i) frontend_.Frame();
}

engine::Object* ScriptRunner::FindPath(const engine::World& world, const std::string& path) {
    std::size_t slash = path.find('/');
    // The part before the first slash is looked up in the whole world and each later part below
    // the object found so far. Without a slash, substr(0, npos) is the entire path.
    engine::Object* object = world.Find(path.substr(0, slash));
    while (object && slash != std::string::npos) {
        std::size_t next = path.find('/', slash + 1);
        // For "A/B/C" the slashes are at 1 and 3: the first round takes one character from 2, "B".
        // In the second, `next` is npos, the length becomes huge and substr stops at the end with
        // "C". An object not found ends the loop, and null is returned.
        object = object->FindDescendant(path.substr(slash + 1, next - slash - 1), true);
        slash = next;
    }
    return object;
}

// The text after a command's name is shown in messages and is also its grammar: a word with
// capitals stands for a value, one without is a keyword, | separates alternatives, brackets
// enclose optional words and ... means any number more. A changed text therefore changes what is
// accepted. The table is static, so the pointers Match returns stay valid.
const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
    // The README's script-language table lists these rows; a test holds the two together.
    static const std::vector<Command> commands = {
        {"wait", "SECONDS", &ScriptRunner::Wait},
        {"frames", "N", &ScriptRunner::FramesCommand},
        {"press", "NAME", &ScriptRunner::Press},
        {"tap", "X Y", &ScriptRunner::Tap},
        {"key", "back", &ScriptRunner::Key},
        {"background", "SECONDS [opened-from CALLBACK_DATA]", &ScriptRunner::Background},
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
        {"ad", "close|wait-reward", &ScriptRunner::AdCommand},
        {"expect-ad", "interstitial|exit|rewarded|banner|none", &ScriptRunner::ExpectAd},
        {"offline", "on|off", &ScriptRunner::Offline},
        {"expect-opened", "ADDRESS", &ScriptRunner::ExpectOpened},
        {"touch", "down ID X Y", &ScriptRunner::TouchDown},
        {"touch", "move ID X Y", &ScriptRunner::TouchMove},
        {"touch", "up ID", &ScriptRunner::TouchUp},
        {"mouse", "down X Y", &ScriptRunner::MouseDown},
        {"mouse", "move X Y", &ScriptRunner::MouseMove},
        {"mouse", "up", &ScriptRunner::MouseUp},
        {"mouse", "wheel NOTCHES", &ScriptRunner::MouseWheel},
        {"pinch", "AT FROM TO FRAMES", &ScriptRunner::Pinch},
        {"drag", "AT DX DY FRAMES", &ScriptRunner::Drag},
        {"double-tap", "AT", &ScriptRunner::DoubleTap},
        {"expect-scale", "NAME S", &ScriptRunner::ExpectScale},
        {"expect-position", "NAME X Y", &ScriptRunner::ExpectPosition},
        {"push", "[title=T] [body=B] [from=S] [link=L] [data KEY=VALUE ...]", &ScriptRunner::Push},
        {"expect-event", "NAME [PARAM=VALUE ...]", &ScriptRunner::ExpectEvent},
        {"expect-no-event", "NAME", &ScriptRunner::ExpectNoEvent},
        {"expect-notification", "DAYS \"MESSAGE\"", &ScriptRunner::ExpectNotification},
        {"expect-notifications", "N", &ScriptRunner::ExpectNotifications},
        {"quit", "", &ScriptRunner::Quit},
    };
    return commands;
}

std::variant<const ScriptRunner::Command*, std::string> ScriptRunner::Match(
    const std::vector<std::string>& words) {
    // Needs at least one word; Parse skips lines without words before it gets here.
    Args args(words.begin() + 1, words.end());
    std::vector<const Command*> named;
    for (const Command& command : Commands())
        if (words.front() == command.name) named.push_back(&command);
    if (named.empty()) return std::string("unknown command");
    if (named.size() == 1) {
        const Command& command = *named.front();
        // For a name with a single row only the number of arguments is checked. Keywords such as
        // on|off are left to the handler, which can give a clearer reason.
        const std::size_t given = args.size(), least = command.MinArity(), most = command.MaxArity();
        if (given < least || given > most) {
            // The three forms read, for example, "1" for wait, "1 to 3" for background and "at
            // least 1" for expect-event.
            std::string expected = least == most      ? std::to_string(least)
                                   : most == SIZE_MAX ? "at least " + std::to_string(least)
                                                      : std::to_string(least) + " to " + std::to_string(most);
            return "expects " + expected + " argument(s), got " + std::to_string(given);
        }
        return &command;
    }
    // Rows sharing a name differ by their keywords: the row whose keywords match is the one.
    std::string forms;
    for (const Command* command : named) {
        // The first row that fits wins. "touch up 1" fails the rows for down and move at their
        // keyword and fits the third; "touch down 1" fits none, so the message lists the three
        // forms.
        if (command->Fits(args)) return command;
        forms += std::string(forms.empty() ? "" : ", ") + command->name + " " + command->arguments;
    }
    return "expects one of: " + forms;
}

std::optional<std::string> ScriptRunner::Execute(const std::vector<std::string>& words) {
    auto match = Match(words);
    if (const std::string* why = std::get_if<std::string>(&match)) return *why;
    // The arguments are passed without the command's name. As Match has checked their number, a
    // handler may index up to its row's least count without testing.
    return (this->*std::get<const Command*>(match)->handler)(Args(words.begin() + 1, words.end()));
}

// Compares the arguments word by word with the row's text and needs exactly as many. Brackets have
// no meaning here, so rows that share a name cannot have optional arguments.
bool ScriptRunner::Command::Fits(const Args& args) const {
    std::istringstream in(arguments);
    std::size_t i = 0;
    for (std::string word; in >> word; ++i) {
        if (i >= args.size()) return false;
        // A capital letter marks a placeholder, which takes any argument; a word without one must
        // be matched literally by one of its alternatives.
        bool keyword = std::none_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!keyword) continue;
        std::istringstream alternatives(word);
        bool matched = false;
        for (std::string alternative; std::getline(alternatives, alternative, '|');)
            matched = matched || alternative == args[i];
        if (!matched) return false;
    }
    // False when arguments are left over after the row's last word.
    return i == args.size();
}

namespace {
struct ArgumentCounts {
    std::size_t least = 0, most = 0;
};
// Counts from the row's text how many arguments it takes. "SECONDS [opened-from CALLBACK_DATA]"
// gives at least 1 and at most 3: the two words in brackets raise only the maximum.
ArgumentCounts CountArguments(const char* arguments) {
    ArgumentCounts counts;
    std::istringstream in(arguments);
    int depth = 0;
    for (std::string word; in >> word;) {
        const bool opens = word.front() == '[', closes = word.back() == ']';
        // The depth goes up before the word is counted and down after it, so a word that opens and
        // closes its own bracket, such as [title=T], still counts as optional.
        if (opens) ++depth;
        if (word.find("...") != std::string::npos) {
            // The dots are no argument themselves but lift the limit. The test below keeps a later
            // word from wrapping SIZE_MAX round to 0.
            counts.most = SIZE_MAX;
        } else {
            if (depth == 0) ++counts.least;
            if (counts.most != SIZE_MAX) ++counts.most;
        }
        if (closes) --depth;
    }
    return counts;
}
}  // namespace

std::size_t ScriptRunner::Command::MinArity() const { return CountArguments(arguments).least; }
std::size_t ScriptRunner::Command::MaxArity() const { return CountArguments(arguments).most; }

std::optional<std::string> ScriptRunner::Wait(const Args& a) {
    auto seconds = ParseSeconds(a[0]);
    if (!seconds) return "not a number of seconds: " + Shown(a[0]);
    if (*seconds > kLongestWait) return TooLong("wait", a[0], kLongestWait, "seconds");
    // Waiting means running frames, rounded to the nearest whole one: with 60 frames a second,
    // wait 0.5 runs 30.
    Frames(std::lround(*seconds / Game::kFrame));
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::ClockCommand(const Args& a) {
    if (a[0] == "set") {
        auto local = platform::LocalClock::Parse(a[1]);
        if (!local) return "not a local date and time \"YYYY-MM-DD HH:MM:SS\": " + Shown(a[1]);
        // Neither set nor advance runs a frame; a script that wants the game to go on adds a wait
        // or frames.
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
    // The same limit as for wait, turned into frames, so neither command can run longer than the
    // other.
    if (*n > std::lround(kLongestWait / Game::kFrame))
        return TooLong("frames", a[0], std::lround(kLongestWait / Game::kFrame), "frames");
    Frames(*n);
    return std::nullopt;
}

// Presses a control by name, not by place. The reasons for which a player's press would do nothing
// (not visible, not interactable, just appeared, covered) are turned into failures, so a script
// does not run on after a press without effect.
std::optional<std::string> ScriptRunner::Press(const Args& a) {
    engine::World& world = game_.World();
    engine::Object* object = Resolve(a[0]);
    if (!object) return "no visible object named " + Shown(a[0]) + " on " + world.ActiveSceneName();
    engine::Selectable* control = PressableOf(*object);
    if (!control) return "no interactable button at or below " + Shown(a[0]);
    if (auto guarded = GuardFailure(world, *control, control->GetObject().Name())) return guarded;
    if (engine::Object* modal = world.CoveredBy(*control))
        return control->GetObject().Name() + " lies under " + modal->Name() +
               ", which takes every press while it shows";
    // The press is only queued here; the one frame that follows lets the world take it.
    world.QueuePress(control);
    Frames(1);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Tap(const Args& a) {
    engine::World& world = game_.World();
    auto x = ParseSeconds(a[0]), y = ParseSeconds(a[1]);
    if (!x || !y) return "tap needs two coordinates";
    // Only a control under the point can be guarded. A tap on an empty place is allowed and goes
    // ahead.
    if (engine::Selectable* hit = world.HitTest({float(*x), float(*y)}))
        if (auto guarded = GuardFailure(world, *hit, hit->GetObject().Name() + " under the tap"))
            return guarded;
    // CanvasToScreen converts rectangles, so the point goes in as one of no size and its corner is
    // the point on the screen.
    engine::Rect r = world.CanvasToScreen({{float(*x), float(*y)}, {float(*x), float(*y)}});
    world.GetInput().SetPointerSource(false, 1);  // a finger's tap, whatever the mouse did before
    world.GetInput().SetPointer(r.min, true);
    Frames(1);
    // Down and up get a frame each, so the game sees the pointer held for one frame and then
    // released.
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
    std::optional<std::string> openedFrom;
    if (a.size() > 1) {
        // The row allows 1 to 3 arguments, so two get past Match, and the keyword has not been
        // compared either; both are settled here.
        if (a.size() != 3 || a[1] != "opened-from")
            return "after the seconds comes opened-from CALLBACK_DATA";
        openedFrom = a[2];
    }
    game_.Background(*seconds, openedFrom);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Set(const Args& a) {
    platform::SettingsStore& store = game_.Store();
    if (a[1] == "int") {
        auto v = ParseInt(a[2]);
        // ParseInt reads a long, which can be wider than 32 bits, so the range is checked before
        // the cast could cut the value off.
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

// Compares values as text: expect-key KEY 5 passes for the integer 5 and for the string "5". To
// check that a key is not there, a script expects the word absent.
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
            // Drops the lines up to and including the match, so the next expect-log sees only
            // later ones. Messages must therefore be expected in the order in which they are
            // logged.
            log_.Drop(i + 1);
            return std::nullopt;
        }
    }
    std::string recent;
    // Starts at the fifth line from the end, with 8 lines at index 3. The size is tested first
    // because an unsigned difference below zero would wrap round.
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

// Passes as well when no object has that name, so a misspelt name does not show here.
std::optional<std::string> ScriptRunner::ExpectHidden(const Args& a) {
    if (!Resolve(a[0])) return std::nullopt;
    return "a visible object named " + Shown(a[0]) + " is there";
}

std::optional<std::string> ScriptRunner::ExpectText(const Args& a) {
    engine::Object* object = Resolve(a[0]);
    if (!object) return "no visible object named " + Shown(a[0]);
    const engine::Label* label = LabelOf(*object);
    if (!label) return "no label at or below " + Shown(a[0]);
    // The label's text has to match in full, capitals and blanks included.
    if (label->text == a[1]) return std::nullopt;
    return "the label shows " + Quote(label->text);
}

std::optional<std::string> ScriptRunner::ExpectChildren(const Args& a) {
    engine::Object* object = Resolve(a[0]);
    if (!object) return "no visible object named " + Shown(a[0]);
    auto n = ParseInt(a[1]);
    if (!n) return "not a number: " + Shown(a[1]);
    // The count is made signed to match the parsed number; a negative N simply never matches.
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
    // The length is tested separately because %6x is also content with fewer digits.
    if (a[2].size() != 6 || std::sscanf(a[2].c_str(), "%6x", &rgb) != 1) return "the colour is RRGGBB in hex";
    engine::Color seen;
    std::string error;
    if (!frontend_.PixelAt({float(*x), float(*y)}, seen, error)) return error;
    // Edges are smoothed and scaled, so a colour within a small distance counts.
    auto near = [](int x1, int x2) { return std::abs(x1 - x2) <= 24; };
    // The wanted colour is taken apart by shifts: FF8000 gives 255, 128 and 0. Each channel may be
    // off by 24 on its own, so for that red 231 still passes and 230 does not.
    if (near(seen.r, int(rgb >> 16 & 255)) && near(seen.g, int(rgb >> 8 & 255)) &&
        near(seen.b, int(rgb & 255)))
        return std::nullopt;
    char found[8];
    std::snprintf(found, sizeof found, "%02X%02X%02X", seen.r, seen.g, seen.b);
    return std::string("the window shows ") + found + " there";
}

std::optional<engine::Vec2> ScriptRunner::Place(const std::string& at, std::string& error) const {
    // The comma decides: "120,300" is a canvas point, a text without one is an object's name and
    // gives the centre of its rectangle. `error` is filled whenever nothing is returned.
    if (std::size_t comma = at.find(','); comma != std::string::npos) {
        auto x = ParseNumber(at.substr(0, comma)), y = ParseNumber(at.substr(comma + 1));
        if (x && y) return engine::Vec2{static_cast<float>(*x), static_cast<float>(*y)};
        error = "not a canvas point X,Y: " + at;
        return std::nullopt;
    }
    if (engine::Object* object = Resolve(at)) return object->WorldRect().Center();
    error = "no visible object named " + at + " on " + game_.World().ActiveSceneName();
    return std::nullopt;
}

// The touch commands and the gestures send their fingers through here, which keeps fingers_ in
// step: an id has an entry, with its last canvas point, exactly while that finger is down.
void ScriptRunner::Finger(Frontend::FingerAction action, int id, engine::Vec2 canvas) {
    engine::Rect screen = game_.World().CanvasToScreen({canvas, canvas});
    frontend_.Finger(action, id, screen.min);
    if (action == Frontend::FingerAction::Up) {
        fingers_.erase(id);
    } else {
        fingers_[id] = canvas;
    }
}

std::optional<std::string> ScriptRunner::TouchDown(const Args& a) {
    auto id = ParseInt(a[1]);
    auto x = ParseNumber(a[2]), y = ParseNumber(a[3]);
    if (!id || !x || !y) return "touch down needs a finger id and two coordinates";
    if (fingers_.contains(static_cast<int>(*id))) return "finger " + a[1] + " is already down";
    // No frame is run, so a script can put down several fingers before the game goes on; it lets
    // time pass with frames or wait.
    Finger(Frontend::FingerAction::Down, static_cast<int>(*id), {float(*x), float(*y)});
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::TouchMove(const Args& a) {
    auto id = ParseInt(a[1]);
    auto x = ParseNumber(a[2]), y = ParseNumber(a[3]);
    if (!id || !x || !y) return "touch move needs a finger id and two coordinates";
    if (!fingers_.contains(static_cast<int>(*id))) return "finger " + a[1] + " is not down";
    Finger(Frontend::FingerAction::Move, static_cast<int>(*id), {float(*x), float(*y)});
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::TouchUp(const Args& a) {
    auto id = ParseInt(a[1]);
    if (!id) return "touch up needs a finger id";
    auto finger = fingers_.find(static_cast<int>(*id));
    if (finger == fingers_.end()) return "finger " + a[1] + " is not down";
    // The command gives no place, so the finger is lifted where it was last. Finger takes the id
    // and the point by value, which matters because it erases the entry that the iterator refers
    // to.
    Finger(Frontend::FingerAction::Up, finger->first, finger->second);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::MouseDown(const Args& a) {
    auto x = ParseNumber(a[1]), y = ParseNumber(a[2]);
    if (!x || !y) return "mouse down needs two coordinates";
    if (mouseHeld_) return "the mouse button is already down";
    engine::World& world = game_.World();
    const engine::Vec2 canvas{float(*x), float(*y)};
    // The same guard as for press and tap: a control that has just appeared under the mouse fails
    // the line.
    if (engine::Selectable* hit = world.HitTest(canvas))
        if (auto guarded = GuardFailure(world, *hit, hit->GetObject().Name() + " under the mouse"))
            return guarded;
    engine::Vec2 screen = world.CanvasToScreen({canvas, canvas}).min;
    // Clicks in a row count as a desktop counts them: close in time and place to the last press.
    engine::Vec2 d = screen - lastClickAt_;
    // Each press is compared with the one before it, not with the first of the row. The distance
    // is measured on the screen, so the canvas scale plays a part.
    bool again = world.RealTime() - lastClick_ <= engine::TouchTracker::kDoubleTapSeconds &&
                 std::hypot(d.x, d.y) <= engine::TouchTracker::kDoubleTapPixels;
    // Three quick presses on one spot count 1, 2, 3; one that comes too late or too far away
    // starts again at 1. The move and the release that follow pass on the same count.
    clicks_ = again ? clicks_ + 1 : 1;
    lastClick_ = world.RealTime();
    lastClickAt_ = mouseAt_ = screen;
    mouseHeld_ = true;
    frontend_.Mouse(Frontend::MouseAction::Down, screen, clicks_);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::MouseMove(const Args& a) {
    auto x = ParseNumber(a[1]), y = ParseNumber(a[2]);
    if (!x || !y) return "mouse move needs two coordinates";
    const engine::Vec2 canvas{float(*x), float(*y)};
    // Allowed with the button up as well. The place is remembered because mouse up has no
    // coordinates and releases where the mouse was last.
    mouseAt_ = game_.World().CanvasToScreen({canvas, canvas}).min;
    frontend_.Mouse(Frontend::MouseAction::Move, mouseAt_, clicks_);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::MouseUp(const Args&) {
    if (!mouseHeld_) return "the mouse button is not down";
    mouseHeld_ = false;
    frontend_.Mouse(Frontend::MouseAction::Up, mouseAt_, clicks_);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::MouseWheel(const Args& a) {
    auto notches = ParseNumber(a[1]);
    if (!notches) return "mouse wheel needs a number of notches (up positive)";
    frontend_.Wheel(static_cast<float>(*notches));
    return std::nullopt;
}

namespace {
// The gestures' own fingers, apart from the ids a script gives its touches.
constexpr int kGestureFinger = 1000;
}  // namespace

// Moves two fingers level with each other, with AT halfway between them, from one distance to the
// other. It takes FRAMES + 2 frames: one after the fingers go down, one for each step and one
// after they are lifted.
std::optional<std::string> ScriptRunner::Pinch(const Args& a) {
    std::string error;
    auto at = Place(a[0], error);
    if (!at) return error;
    auto from = ParseSeconds(a[1]), to = ParseSeconds(a[2]);
    auto frames = ParseInt(a[3]);
    if (!from || !to) return "the finger distances are numbers of canvas units, 0 or more";
    if (!frames || *frames < 1) return "not a number of frames (1 or more): " + a[3];
    auto apart = [&](double distance, float side) {
        // Each finger is half the distance from the middle: for 200 units, side -1 lies 100 to the
        // left and side 1 lies 100 to the right.
        return *at + engine::Vec2{side * static_cast<float>(distance) / 2, 0};
    };
    Finger(Frontend::FingerAction::Down, kGestureFinger, apart(*from, -1));
    Finger(Frontend::FingerAction::Down, kGestureFinger + 1, apart(*from, 1));
    // This frame shows the game the starting distance before the first move changes it.
    Frames(1);
    for (long i = 1; i <= *frames; ++i) {
        // Even steps that end on the target: from 100 to 300 in 4 frames gives 150, 200, 250 and
        // 300. A distance smaller than the first pinches inwards in the same way.
        double distance = *from + (*to - *from) * static_cast<double>(i) / static_cast<double>(*frames);
        Finger(Frontend::FingerAction::Move, kGestureFinger, apart(distance, -1));
        Finger(Frontend::FingerAction::Move, kGestureFinger + 1, apart(distance, 1));
        Frames(1);
    }
    Finger(Frontend::FingerAction::Up, kGestureFinger, apart(*to, -1));
    Finger(Frontend::FingerAction::Up, kGestureFinger + 1, apart(*to, 1));
    Frames(1);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Drag(const Args& a) {
    std::string error;
    auto at = Place(a[0], error);
    if (!at) return error;
    auto dx = ParseNumber(a[1]), dy = ParseNumber(a[2]);
    auto frames = ParseInt(a[3]);
    if (!dx || !dy) return "drag needs two distances in canvas units";
    if (!frames || *frames < 1) return "not a number of frames (1 or more): " + a[3];
    Finger(Frontend::FingerAction::Down, kGestureFinger, *at);
    Frames(1);
    // Kept outside the loop so that the finger is lifted exactly where the last move left it.
    engine::Vec2 end = *at;
    for (long i = 1; i <= *frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(*frames);
        // Each point is worked out from the start and not from the point before, so rounding does
        // not add up. A DX of 100 in 4 frames gives 25, 50, 75 and 100.
        end = *at + engine::Vec2{static_cast<float>(*dx), static_cast<float>(*dy)} * t;
        Finger(Frontend::FingerAction::Move, kGestureFinger, end);
        Frames(1);
    }
    Finger(Frontend::FingerAction::Up, kGestureFinger, end);
    Frames(1);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::DoubleTap(const Args& a) {
    std::string error;
    auto at = Place(a[0], error);
    if (!at) return error;
    // Both taps use the same finger and the same point, with one frame after each down and each
    // up, four in all.
    for (int tap = 0; tap < 2; ++tap) {
        Finger(Frontend::FingerAction::Down, kGestureFinger, *at);
        Frames(1);
        Finger(Frontend::FingerAction::Up, kGestureFinger, *at);
        Frames(1);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::ExpectScale(const Args& a) {
    engine::Object* object = Resolve(a[0]);
    if (!object) return "no visible object named " + a[0];
    auto s = ParseNumber(a[1]);
    if (!s) return "not a number: " + a[1];
    float found = object->layout.scale.x;
    // Only the object's own x scale is compared, not y or the scale of its parents. Scales are
    // computed numbers, so 0.01 either way is allowed.
    if (std::abs(found - *s) <= 0.01) return std::nullopt;
    return "its x scale is " + std::to_string(found);
}

std::optional<std::string> ScriptRunner::ExpectPosition(const Args& a) {
    engine::Object* object = Resolve(a[0]);
    if (!object) return "no visible object named " + a[0];
    auto x = ParseNumber(a[1]), y = ParseNumber(a[2]);
    if (!x || !y) return "expect-position needs two coordinates";
    engine::Vec3 found = object->WorldPosition();
    // x and y may each be off by 0.01; z is not looked at.
    if (std::abs(found.x - *x) <= 0.01 && std::abs(found.y - *y) <= 0.01) return std::nullopt;
    return "its world position is " + std::to_string(found.x) + " " + std::to_string(found.y);
}

std::optional<std::string> ScriptRunner::Quit(const Args&) {
    // Only sets the flag. Run sees it before the next line and then quits the game.
    quit_ = true;
    return std::nullopt;
}

}  // namespace corvain

namespace corvain {

namespace {
// What the player sees of the ads: the full-screen test ad on top, else the banner, else none.
std::string AdOnScreen(platform::SimulatedAdNetwork& ads) {
    if (const void* shown = ads.ShowingAd()) {
        if (ads.ShowingRewarded()) return "rewarded";
        // The exit ad is also an interstitial and is told apart by identity: the ad showing must
        // be the very object that the manager's interstitialVideo holds. The manager may be
        // absent, and then the ad is reported as a plain interstitial.
        BaseAdManager* engine = BaseAdManager::Instance.Get();
        bool exit = engine && engine->interstitialVideo &&
                    shown == static_cast<const void*>(engine->interstitialVideo.get());
        return exit ? "exit" : "interstitial";
    }
    return ads.BannerShown() ? "banner" : "none";
}
}  // namespace

std::optional<std::string> ScriptRunner::AdCommand(const Args& a) {
    platform::SimulatedAdNetwork& ads = game_.Ads();
    if (a[0] == "close") {
        if (!ads.PressClose()) return "no test ad with its close control up; on screen: " + AdOnScreen(ads);
        // One frame, so that the game can act on the closing before the next command.
        Frames(1);
        return std::nullopt;
    }
    if (a[0] == "wait-reward") {
        if (!ads.ShowingRewarded()) return "no rewarded video on screen; on screen: " + AdOnScreen(ads);
        // Gives the countdown one second more, then gives up, so a reward that does not come fails
        // the line and cannot hang the script. The loop ends as soon as the reward is earned;
        // closing the ad is left to ad close.
        long limit = std::lround((platform::SimulatedAdNetwork::kRewardedCountdown + 1) / Game::kFrame);
        for (long i = 0; i < limit && !ads.RewardEarned(); ++i) Frames(1);
        if (!ads.RewardEarned()) return "the rewarded video did not pay out";
        return std::nullopt;
    }
    return "ad takes close or wait-reward, not " + a[0];
}

std::optional<std::string> ScriptRunner::ExpectAd(const Args& a) {
    static const std::vector<std::string> kinds = {"interstitial", "exit", "rewarded", "banner", "none"};
    // Checked on its own so that a misspelt kind is named as such and not reported as a wrong ad
    // on screen.
    if (std::find(kinds.begin(), kinds.end(), a[0]) == kinds.end())
        return "expect-ad takes interstitial, exit, rewarded, banner or none, not " + a[0];
    std::string shown = AdOnScreen(game_.Ads());
    if (shown == a[0]) return std::nullopt;
    return "on screen: " + shown;
}

std::optional<std::string> ScriptRunner::Offline(const Args& a) {
    if (a[0] != "on" && a[0] != "off") return "offline takes on or off, not " + a[0];
    platform::LocalDevice& device = game_.Device();
    // Cleared for on and off alike, so that after either word it is the script's setting that
    // counts.
    device.followMachine = false;
    device.reachable = a[0] == "off";
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::ExpectOpened(const Args& a) {
    const std::vector<std::string>& opened = game_.Device().opened;
    for (std::size_t i = openedCursor_; i < opened.size(); ++i) {
        if (opened[i] == a[0]) {
            // Moves past the match, so addresses have to be expected in the order they were
            // opened. With A, B and C opened, expecting B puts the cursor at 2: C can still be
            // found, A no longer. The device's list itself is left as it is.
            openedCursor_ = i + 1;
            return std::nullopt;
        }
    }
    std::string seen;
    for (std::size_t i = openedCursor_; i < opened.size(); ++i) seen += "\n    " + opened[i];
    return "no such address opened since the previous expect-opened; opened:" +
           (seen.empty() ? " none" : seen);
}

namespace {
// "key=value": the value after the first '=' of a word starting with `key=`.
std::optional<std::string> Field(const std::string& word, const std::string& key) {
    if (!word.starts_with(key + "=")) return std::nullopt;
    // Only the first = separates, so body=a=b gives "a=b", and title= gives an empty text, which
    // is not the same as no title.
    return word.substr(key.size() + 1);
}

std::string DescribeEvent(const platform::FileAnalytics::Record& event) {
    // Written as name(param=value kind, ...), so a failure shows the values that were really
    // recorded.
    std::string text = event.name + "(";
    for (std::size_t i = 0; i < event.parameters.size(); ++i)
        text += (i ? ", " : "") + event.parameters[i].name + "=" + event.parameters[i].ValueText() + " " +
                event.parameters[i].Kind();
    return text + ")";
}
}  // namespace

std::optional<std::string> ScriptRunner::Push(const Args& a) {
    platform::PushMessage message;
    std::size_t i = 0;
    // The fields may come in any order but must stand before the word data; after it, each word is
    // an entry of the message's data.
    for (; i < a.size() && a[i] != "data"; ++i) {
        if (auto v = Field(a[i], "title")) {
            // The notification part is made only when a title or a body is given, so a push with
            // nothing but data carries none.
            if (!message.notification) message.notification.emplace();
            message.notification->title = *v;
        } else if (auto w = Field(a[i], "body")) {
            if (!message.notification) message.notification.emplace();
            message.notification->body = *w;
        } else if (auto f = Field(a[i], "from")) {
            message.from = *f;
        } else if (auto l = Field(a[i], "link")) {
            message.link = *l;
        } else {
            return "push takes title=, body=, from=, link= and then data KEY=VALUE ..., not " + a[i];
        }
    }
    // The first step skips the word data. Without that word i is already at the end, and the loop
    // does not run.
    for (++i; i < a.size(); ++i) {
        std::size_t eq = a[i].find('=');
        // The key must not be empty, but the value may be: KEY= is accepted.
        if (eq == std::string::npos || eq == 0) return "a data entry is KEY=VALUE, not " + a[i];
        message.data.emplace_back(a[i].substr(0, eq), a[i].substr(eq + 1));
    }
    game_.Push().Deliver(std::move(message));
    game_.Settle();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::ExpectEvent(const Args& a) {
    // Settled before the look-up, so that events recorded meanwhile are counted too.
    game_.Settle();
    // Only the latest event of that name is compared; an earlier one with the right values does
    // not help.
    auto event = game_.Analytics().LastEvent(a[0]);
    if (!event) return "no event " + a[0] + " was recorded";
    for (std::size_t i = 1; i < a.size(); ++i) {
        std::size_t eq = a[i].find('=');
        if (eq == std::string::npos) return "a parameter is PARAM=VALUE, not " + a[i];
        const std::string name = a[i].substr(0, eq), value = a[i].substr(eq + 1);
        bool found = false;
        // The parameters named in the script must be there with the same text; further ones in the
        // event are ignored, and the kind of a value is not compared.
        for (const platform::AnalyticsParameter& p : event->parameters)
            if (p.name == name && p.ValueText() == value) found = true;
        if (!found) return "the last one is " + DescribeEvent(*event);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::ExpectNoEvent(const Args& a) {
    // Settles first as well, for otherwise an event still on its way would be missed and the line
    // would pass too early.
    game_.Settle();
    if (auto event = game_.Analytics().LastEvent(a[0])) return "recorded: " + DescribeEvent(*event);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::ExpectNotification(const Args& a) {
    auto days = ParseSeconds(a[0]);
    if (!days) return "not a number of days: " + a[0];
    std::string scheduled;
    for (const auto& e : game_.Helper().Scheduled()) {
        // Days become seconds, so 2 means 172800 and 0.5 means 43200. The delay may differ by less
        // than half a second, while the message has to match exactly.
        if (std::abs(e.delaySeconds - *days * 86400) < 0.5 && e.message == a[1]) return std::nullopt;
        // A stream prints a short number, "2" for 172800 seconds, where to_string would write
        // 2.000000.
        std::ostringstream delay;
        delay << e.delaySeconds / 86400;
        scheduled += "\n    " + delay.str() + " days: " + Quote(e.message);
    }
    return "no such notification; scheduled:" + (scheduled.empty() ? " none" : scheduled);
}

std::optional<std::string> ScriptRunner::ExpectNotifications(const Args& a) {
    auto n = ParseInt(a[0]);
    if (!n) return "not a number: " + a[0];
    // Counts what the helper has scheduled, whatever the message or delay; expect-notification
    // checks a single one.
    const std::size_t count = game_.Helper().Scheduled().size();
    if (static_cast<long>(count) == *n) return std::nullopt;
    return std::to_string(count) + " are scheduled";
}

}  // namespace corvain
