#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/frontend.hpp"
#include "app/game.hpp"
#include "engine/log_capture.hpp"

namespace corvain {

// Runs a script of commands against the game, one a line; see the README for the language.
class ScriptRunner {
public:
    ScriptRunner(Game& game, Frontend& frontend) : game_(game), frontend_(frontend) {}

    // Returns the exit status: 0 when every command passed, 1 at the first failure, which is
    // reported on stderr with the line number, the command and what was found instead. The
    // whole script is read first: a line that is no command, or a script with none, fails
    // before anything runs.
    int Run(const std::string& text, const std::string& scriptName);

    // Bounds of one command, so a typo cannot stall a run for ever or pass having done nothing.
    static constexpr double kLongestWait = 3600;               // game seconds: wait, frames
    static constexpr double kLongestAway = 366.0 * 24 * 3600;  // real seconds: background, clock advance
    static constexpr std::size_t kLongestScript = 16u << 20;   // bytes
    static constexpr std::size_t kQuotedLength = 200;          // characters of a line in a message

    // The text of the script at `path`, which must be a readable regular file of at most
    // kLongestScript bytes; otherwise nothing, and why in `error`.
    static std::optional<std::string> ReadScript(const std::string& path, std::string& error);

    // A line of the script: its number and its words, the first naming a command with the
    // arguments it takes.
    struct Line {
        int number;
        std::vector<std::string> words;
    };
    struct ParseFailure {
        int line;
        std::string text;  // the line as written
        std::string why;
    };
    // Every command line of `text`, or the first line that is not one.
    static std::variant<std::vector<Line>, ParseFailure> Parse(const std::string& text);
    // At most kQuotedLength characters of `text`, saying how long it was when cut.
    static std::string Shown(const std::string& text);

    // "a/b" names the first visible b below the first visible a; a plain name, the first visible one.
    static engine::Object* FindPath(const engine::World& world, const std::string& path);

    // Splits a line into words; double quotes group words with spaces. Empty for comments.
    static std::optional<std::vector<std::string>> Tokenize(const std::string& line, std::string& error);

    using Args = std::vector<std::string>;
    // One command of the language: its name, its arguments as the README writes them and what
    // runs it. Each word is one argument; words in [brackets] may be left out, and a word "..."
    // (or "...]") lets any number of further words follow. Empty result: passed; otherwise what
    // was found instead.
    struct Command {
        const char* name;
        const char* arguments;
        std::optional<std::string> (ScriptRunner::*handler)(const Args& args);
        std::size_t MinArity() const;
        std::size_t MaxArity() const;  // SIZE_MAX: no limit
        // Whether the words fit: as many as the arguments, and each lower-case keyword as written
        // (a|b: either); upper-case words take any value. Used to pick among rows sharing a name.
        bool Fits(const Args& args) const;
    };
    static const std::vector<Command>& Commands();
    // The row a command line runs (by name, arguments and keywords), or why none fits.
    static std::variant<const Command*, std::string> Match(const std::vector<std::string>& words);

private:
    std::optional<std::string> Execute(const std::vector<std::string>& words);
    std::optional<std::string> Wait(const Args& a);
    std::optional<std::string> FramesCommand(const Args& a);
    std::optional<std::string> Press(const Args& a);
    std::optional<std::string> Tap(const Args& a);
    std::optional<std::string> Key(const Args& a);
    std::optional<std::string> Background(const Args& a);
    std::optional<std::string> ClockCommand(const Args& a);
    std::optional<std::string> Set(const Args& a);
    std::optional<std::string> Delete(const Args& a);
    std::optional<std::string> ExpectScene(const Args& a);
    std::optional<std::string> ExpectKey(const Args& a);
    std::optional<std::string> ExpectLog(const Args& a);
    std::optional<std::string> ExpectVisible(const Args& a);
    std::optional<std::string> ExpectHidden(const Args& a);
    std::optional<std::string> ExpectText(const Args& a);
    std::optional<std::string> ExpectChildren(const Args& a);
    std::optional<std::string> Screenshot(const Args& a);
    std::optional<std::string> ExpectColor(const Args& a);
    std::optional<std::string> Quit(const Args&);
    std::optional<std::string> AdCommand(const Args& a);
    std::optional<std::string> ExpectAd(const Args& a);
    std::optional<std::string> Offline(const Args& a);
    std::optional<std::string> ExpectOpened(const Args& a);
    std::optional<std::string> TouchDown(const Args& a);
    std::optional<std::string> TouchMove(const Args& a);
    std::optional<std::string> TouchUp(const Args& a);
    std::optional<std::string> MouseDown(const Args& a);
    std::optional<std::string> MouseMove(const Args& a);
    std::optional<std::string> MouseUp(const Args& a);
    std::optional<std::string> MouseWheel(const Args& a);
    std::optional<std::string> Pinch(const Args& a);
    std::optional<std::string> Drag(const Args& a);
    std::optional<std::string> DoubleTap(const Args& a);
    std::optional<std::string> ExpectScale(const Args& a);
    std::optional<std::string> ExpectPosition(const Args& a);
    std::optional<std::string> Push(const Args& a);
    std::optional<std::string> ExpectEvent(const Args& a);
    std::optional<std::string> ExpectNoEvent(const Args& a);
    std::optional<std::string> ExpectNotification(const Args& a);
    std::optional<std::string> ExpectNotifications(const Args& a);
    engine::Object* Resolve(const std::string& path) const { return FindPath(game_.World(), path); }
    void Frames(long count);
    // AT: a visible object's name (its centre) or "X,Y" in canvas units; the canvas point.
    std::optional<engine::Vec2> Place(const std::string& at, std::string& error) const;
    // A finger at a canvas point, then one frame.
    void Finger(Frontend::FingerAction action, int id, engine::Vec2 canvas);

    Game& game_;
    Frontend& frontend_;
    // The lines since the previous expect-log, from what the log still held when the run began.
    engine::LogCapture log_{true};
    std::size_t openedCursor_ = 0;
    bool quit_ = false;
    std::map<int, engine::Vec2> fingers_;  // the script's fingers that are down, canvas units
    // The script's mouse: where it is (screen pixels), whether its button is down, and its
    // last press, for counting clicks in a row.
    engine::Vec2 mouseAt_, lastClickAt_;
    bool mouseHeld_ = false;
    double lastClick_ = -1e9;
    int clicks_ = 0;
};

}  // namespace corvain
