/*
 * Checks scripted play from its text to its exit status, and the command-line options that start a
 * game. A script line is split into words, the words are matched with the runner's command table,
 * and the commands then drive a headless game frame by frame. The runner tests share one helper,
 * which starts the fixture's game, runs a script given as text and keeps what was written to
 * stderr, so a test can look at the status, the report and the store afterwards. Two further
 * groups need no game: reading a script from disk, and turning an argument list into options,
 * where the data folder depends on the environment.
 */
#include "app/script_runner.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <utility>

#include "app/options.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// One line of a script and the words it has to split into. An empty list is a successful result, a
// line with nothing to run, and differs from the missing result a malformed line gives.
struct Split {
    const char* line;
    std::vector<std::string> words;
};

TEST(ScriptWords, QuotesGroupWordsAndHashStartsAComment) {
    // Inside quotes, \" is a plain quote and # is ordinary text; outside them # ends the line. A
    // pair of quotes with nothing between still makes a word, so a command can be given an empty
    // argument. The last row ends in a carriage return, which has to go, or a script with Windows
    // line ends would hand "3\r" to a command that wants a number.
    const Split table[] = {
        {"wait 1", {"wait", "1"}},
        {"  press   episode-250/btnUnlock  ", {"press", "episode-250/btnUnlock"}},
        {R"(expect-key "Current Level" 202)", {"expect-key", "Current Level", "202"}},
        {R"(set "Episode 205 unlock" int 1 # seed)", {"set", "Episode 205 unlock", "int", "1"}},
        {R"(expect-text txtTitle "say \"hi\" # not a comment")",
         {"expect-text", "txtTitle", R"(say "hi" # not a comment)"}},
        {R"(expect-text a "")", {"expect-text", "a", ""}},
        {"# only a comment", {}},
        {"", {}},
        {"frames 3\r", {"frames", "3"}},
    };
    for (const Split& row : table) {
        std::string error;
        auto words = ScriptRunner::Tokenize(row.line, error);
        ASSERT_TRUE(words) << row.line << ": " << error;
        EXPECT_EQ(*words, row.words) << row.line;
    }
    std::string error;
    // The quote opens and never closes. That is refused with a message and not read as one long
    // word up to the end of the line.
    EXPECT_FALSE(ScriptRunner::Tokenize(R"(expect-key "Current Level 202)", error));
    EXPECT_NE(error.find("quote"), std::string::npos);
}

// The README's script-language table and the runner's command table name the same commands
// with the same arguments: a row added to one and not the other fails here.
TEST(ScriptCommands, TheReadmeTableListsExactlyTheRunnersCommands) {
    std::ifstream in(std::string(CORVAIN_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "cannot read README.md";
    std::set<std::pair<std::string, std::string>> documented;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // Only this exact heading opens the section and the next "## " heading closes it, so
        // tables elsewhere in the README are not collected. A "### " heading does not start with
        // "## " and changes nothing.
        if (line.starts_with("## ")) inSection = line == "## Script language";
        // Command rows start with a backtick in their first cell, which leaves out the table's
        // header and the dashes below it.
        if (!inSection || !line.starts_with("| `")) continue;
        // The first cell: one or more `command ARGUMENTS` spans; \| is a | inside the table.
        std::string cell = line.substr(1, line.find(" | ") - 1);
        // The step searches from open itself and not from open + 1, because the body has already
        // moved open past the closing backtick.
        for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
            std::size_t close = cell.find('`', open + 1);
            std::string span = cell.substr(open + 1, close - open - 1);
            // Each pass removes one backslash, so the loop ends once none stands before a bar:
            // on\|off becomes on|off, the form the runner's table uses.
            for (std::size_t bar; (bar = span.find("\\|")) != std::string::npos;) span.replace(bar, 2, "|");
            // The command is what stands before the first space and its arguments are all the
            // rest, spaces included. Without a space the whole span is the command and the
            // arguments are empty.
            std::size_t space = span.find(' ');
            documented.insert(
                {span.substr(0, space), space == std::string::npos ? "" : span.substr(space + 1)});
            // Without this step the closing backtick would be taken as the opening one of the next
            // span, and the text between two commands would be collected as a command.
            open = close + 1;
        }
    }
    std::set<std::pair<std::string, std::string>> implemented;
    for (const ScriptRunner::Command& command : ScriptRunner::Commands())
        implemented.insert({command.name, command.arguments});
    EXPECT_EQ(documented, implemented);
    // A set keeps one copy of a repeated name and argument pair, so the comparison above cannot
    // notice a doubled row; the sizes can.
    EXPECT_EQ(implemented.size(), ScriptRunner::Commands().size()) << "a command is in the table twice";
}

// The runner on the headless game, with what it reports on stderr.
class Runner : public GameFixture {
protected:
    // Runs a script given as text and returns the runner's exit status, with its messages in
    // report. The name test.txt only labels those messages; no such file is read. The game belongs
    // to the fixture and outlives the call, so a test can look into its store afterwards, and a
    // second call goes on with the same game. Capturing begins after the start, which keeps output
    // of the start itself out of report.
    int Run(const std::string& script) {
        HeadlessFrontend frontend(*game);
        game->Start();
        ScriptRunner runner(*game, frontend);
        ::testing::internal::CaptureStderr();
        int status = runner.Run(script, "test.txt");
        report = ::testing::internal::GetCapturedStderr();
        return status;
    }
    std::string report;
};

// Fingers one by one: two go down on a case picture and spread on two frames, then lift.
TEST_F(Runner, TouchCommandsDriveSeveralFingers) {
    // The gap between the fingers goes from 200 to 280, then 290, then 320. The step to 290 moves
    // one finger only and must not count, which leaves two spreading frames for the scale of 1.14.
    // The scale is thus not the ratio of the gaps, which would be 320 / 200 = 1.6. Lifting the
    // fingers keeps it, and a double tap sets it back to 1.
    EXPECT_EQ(Run("wait 1\nframes 1\n"
                  "touch down 7 440 1250\ntouch down 8 640 1250\nframes 1\n"
                  "touch move 7 400 1250\ntouch move 8 680 1250\nframes 1\n"
                  "touch move 8 690 1250\nframes 1\n"  // one finger alone does not pinch
                  "touch move 7 380 1250\ntouch move 8 700 1250\nframes 1\n"
                  "expect-scale ParentObject 1.14\n"
                  "touch up 8\nframes 1\ntouch up 7\nframes 1\nexpect-scale ParentObject 1.14\n"
                  "double-tap 540,1250\nexpect-scale ParentObject 1\n"),
              0)
        << report;
}

// `wait` and `frames` run exactly their frames of 1/60 s, so scripts can check timing to the frame.
TEST_F(Runner, WaitAndFramesRunExactlyTheirFrames) {
    // At 60 frames a second, 0.5 s is 30 frames and 0.15 s is 9. As 0.15 has no exact binary form,
    // that row would show a wait that rounds wrongly to 8 or 10 frames.
    const std::pair<const char*, std::int64_t> rows[] = {
        {"wait 0.5", 30}, {"wait 1", 60}, {"wait 0.15", 9}, {"frames 7", 7}, {"wait 0", 0}};
    // Run() is not used here because it starts the game on each call; these rows follow one
    // another on a game started once.
    HeadlessFrontend frontend(*game);
    game->Start();
    for (const auto& [script, frames] : rows) {
        // The world goes on counting from row to row, so each row is judged by the difference.
        const std::int64_t before = world().FrameCount();
        ScriptRunner runner(*game, frontend);
        ::testing::internal::CaptureStderr();
        const int status = runner.Run(std::string(script) + "\n", "test.txt");
        report = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(status, 0) << script << ": " << report;
        EXPECT_EQ(world().FrameCount() - before, frames) << script;
    }
}

TEST_F(Runner, APassingScriptExitsZeroAndCommitsOnItsEnd) {
    // The wait covers the second spent in the Boot scene, and the extra frame brings the script
    // into Episode1; other scripts here begin in the same way. The word absent, without a value,
    // asks that the key does not exist.
    EXPECT_EQ(Run("set \"Episode 201 unlock\" int 1\nwait 1\nframes 1\nexpect-scene Episode1\n"
                  "expect-key \"Current Level\" 201\nexpect-key nothing absent\n"
                  "set name string \"Ann Lee\"\nexpect-key name \"Ann Lee\"\n"),
              0)
        << report;
    // A passing script is silent, so the whole report is compared and not just searched.
    EXPECT_EQ(report, "");
}

// A message through the runner reaches the controller on the push service's thread; its
// "update" entry opens the main menu on the game thread.
TEST_F(Runner, APushMessageIsLoggedAndItsUpdateEntryOpensTheMainMenu) {
    // The quotes go around title= and its value together, so the space stays within one word.
    // Words after data are entries of the message, logged with two spaces in front, which the
    // quoted expectations keep. The log is checked before any further frame, while the change of
    // scene is given two frames.
    EXPECT_EQ(Run("wait 1\nframes 1\nexpect-scene Episode1\n"
                  "push \"title=New cases\" from=/topics/TestTopic data k=v update=now\n"
                  "expect-log \"title: New cases\"\nexpect-log \"from: /topics/TestTopic\"\n"
                  "expect-log \"  k: v\"\nexpect-log \"  update: now\"\nframes 2\nexpect-scene MainMenu\n"),
              0)
        << report;
}

// One script that has to fail, with the place and the wording of its message.
struct Failure {
    // Becomes the last part of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* script;
    int line;
    // A part of the message, not the whole of it.
    const char* found;
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class RunnerFailure : public Runner, public ::testing::WithParamInterface<Failure> {};

TEST_P(RunnerFailure, ReportsTheLineTheCommandAndWhatWasFoundThenStops) {
    const Failure& f = GetParam();
    // The added line would leave a key in the store. The check below therefore covers both a
    // script refused on reading and one that stops halfway.
    EXPECT_EQ(Run(std::string(f.script) + "\nset after int 1\n"), 1);
    EXPECT_NE(report.find("test.txt:" + std::to_string(f.line) + ": "), std::string::npos) << report;
    EXPECT_NE(report.find(f.found), std::string::npos) << report;
    EXPECT_FALSE(store->HasKey("after")) << "nothing after the failing line runs";
}

// Some rows fail on reading, such as an unknown command, and others only once the game has run.
// The age of 0.017 s is one frame of 1/60 s. In press_after_a_page_turn, 1.2 s is enough for the
// boot second and the button's 0.15 s, so the first press works; it turns the page, and the second
// press meets a button 0.000 s old. The bound of 216000 frames is the hour of the wait command,
// 3600 * 60, and 216001 is the first count past it.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerFailure,
    ::testing::Values(
        Failure{"scene", "# boot\nexpect-scene Episode1", 2, "the scene is \"Boot\""},
        Failure{"key", "expect-key \"Current Level\" 205", 1, "the key holds \"201\""},
        Failure{"absent", "expect-key \"Episode 201 unlock\" absent", 1, "the key holds \"1\""},
        Failure{"unknown", "wait 1\njump 3", 2, "unknown command"},
        Failure{"arity", "press", 1, "expects 1 argument(s), got 0"},
        Failure{"press_hidden", "press btnNext", 1, "no visible object named btnNext"},
        Failure{"text", "wait 1\nframes 1\nexpect-text txt-Progress 202", 3, "the label shows \"201\""},
        Failure{"log_once", "expect-log \"load scene Boot\"\nexpect-log \"load scene Boot\"", 2,
                "no such log line"},
        Failure{"hidden", "wait 1\nframes 1\nexpect-hidden page-1", 3, "a visible object named page-1"},
        Failure{"children", "expect-children Canvas 99", 1, "children"},
        Failure{"bad_number", "wait soon", 1, "not a number of seconds"},
        Failure{"bad_type", "set points float 1", 1, "int or string"},
        Failure{"screenshot_headless", "screenshot shot.png", 1, "window back-end"},
        Failure{"ad_close_nothing", "ad close", 1, "no test ad with its close control up; on screen: none"},
        Failure{"ad_reward_nothing", "ad wait-reward", 1, "no rewarded video on screen"},
        Failure{"ad_word", "ad skip", 1, "close or wait-reward"},
        Failure{"expect_ad", "expect-ad banner", 1, "on screen: none"},
        Failure{"expect_ad_kind", "expect-ad popup", 1, "interstitial, exit, rewarded, banner or none"},
        Failure{"offline_word", "offline maybe", 1, "on or off"},
        Failure{"expect_opened", "expect-opened https://example.com/", 1, "opened: none"},
        Failure{"touch_form", "touch sideways 1 2 3", 1,
                "expects one of: touch down ID X Y, touch move ID X Y, touch up ID"},
        Failure{"touch_not_down", "touch down 1 500 500\ntouch move 2 10 10", 2, "finger 2 is not down"},
        Failure{"touch_twice", "touch down 1 500 500\ntouch down 1 10 10", 2, "finger 1 is already down"},
        Failure{"pinch_where", "pinch nowhere 100 200 5", 1, "no visible object named nowhere"},
        Failure{"pinch_point", "pinch 10;20 100 200 5", 1, "no visible object named 10;20"},
        Failure{"drag_frames", "drag 10,20 5 5 0", 1, "1 or more"},
        Failure{"scale", "wait 1\nframes 1\npinch pictureCard 100 300 2\nexpect-scale ParentObject 1", 4,
                "its x scale is 1.14"},
        Failure{"position", "wait 1\nframes 1\nexpect-position picture 0 1", 3,
                "its world position is 0.000000 0.000000"},
        Failure{"too_few", "expect-event", 1, "expects at least 1 argument(s), got 0"},
        Failure{"too_many", "background 1 opened-from points now", 1, "expects 1 to 3 argument(s), got 4"},
        Failure{"half_optional", "background 1 opened-from", 1, "opened-from CALLBACK_DATA"},
        Failure{"event_parameter", "wait 1\nexpect-event login level=3", 2, "the last one is login()"},
        Failure{"no_event", "expect-event Show_Answer", 1, "no event Show_Answer was recorded"},
        Failure{"unexpected_event", "wait 1\nexpect-no-event login", 2, "recorded: login()"},
        Failure{"notifications", "expect-notifications 3", 1, "0 are scheduled"},
        Failure{"notification", "background 1\nexpect-notification 2 \"Come back\"", 2, "7 days"},
        Failure{"push_data", "push data update", 1, "a data entry is KEY=VALUE"},
        Failure{"push_part", "push subject=Hi", 1, "push takes title="},
        // A control's first 0.15 s on screen: the message says so, for scripts written before.
        Failure{"press_too_soon", "wait 1\nframes 1\npress btnNext", 3,
                "btnNext appeared less than 0.15 s ago (0.017 s), so the press would be ignored; wait 0.15"},
        Failure{"press_after_a_page_turn", "wait 1.2\npress btnNext\npress btnNext", 3,
                "btnNext appeared less than 0.15 s ago (0.000 s)"},
        Failure{"tap_too_soon",
                "wait 1\nframes 1\nwait 0.15\npress btn-English\nwait 0.5\npress btnNext\ntap 870 150", 7,
                "btnNext under the tap appeared less than 0.15 s ago"},
        // Times and counts are bounded, so no command waits for ever or silently not at all.
        Failure{"wait_past_an_hour", "wait 3600.5", 1, "wait 3600.5 is too long: at most 3600 seconds"},
        Failure{"wait_beyond_any_clock", "wait 1e308", 1, "too long"},
        Failure{"wait_for_ages", "wait 1e17", 1, "too long"},
        Failure{"frames_past_an_hour", "frames 216001", 1, "at most 216000 frames"},
        Failure{"background_past_a_year", "background 1e10", 1, "too long"},
        Failure{"clock_past_a_year", "clock advance 1e300", 1, "too long"},
        Failure{"wait_forever", "wait inf", 1, "not a number of seconds"},
        Failure{"wait_nan", "wait nan", 1, "not a number of seconds"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Runner, TheWholeScriptIsReadBeforeAnythingRuns) {
    // The unknown command is on the third line, yet the first must not have run either: its key is
    // missing from the store.
    EXPECT_EQ(Run("set before int 1\nwait 1\njump 3\n"), 1);
    EXPECT_NE(report.find("test.txt:3: jump 3"), std::string::npos) << report;
    EXPECT_FALSE(store->HasKey("before"));
    // A script without commands checks nothing, so it counts as a failure and not as a pass.
    EXPECT_EQ(Run("# only words about the game\n\n"), 1);
    EXPECT_NE(report.find("the script holds no command"), std::string::npos) << report;
}

TEST_F(Runner, AFailureQuotesAtMost200CharactersOfItsLine) {
    // This is longer than a script file may be, but the text goes straight to the runner, so the
    // limit on files does not come into it.
    const std::string name(20'000'000, 'x');
    EXPECT_EQ(Run("press " + name), 1);
    EXPECT_LT(report.size(), 1000u);
    // The quoted line is cut at 200 characters: 6 for "press " and 194 of the name. The size given
    // is that of the full line, 6 + 20000000 bytes. The name in the message below is cut on its
    // own and shows 200.
    EXPECT_NE(report.find("press " + std::string(194, 'x') + "... (20000006 bytes)"), std::string::npos);
    EXPECT_NE(report.find("no visible object named " + std::string(200, 'x') + "... (20000000 bytes)"),
              std::string::npos);
}

struct ScriptFile {
    const char* name;
    // A function and not a fixed path, so the file is made only when its row runs, inside a folder
    // known only then.
    std::function<std::string(const std::string& folder)> make;  // returns the path
    const char* error;                                           // empty: it reads
};

TEST(ScriptFiles, OnlyAReadableRegularFileOfBoundedSizeIsAScript) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const std::string folder = ::testing::TempDir() + "corvain-scripts-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    // The device row can be opened like a file but has no end, so a reader that did not look at
    // the kind of file first would never return.
    const ScriptFile table[] = {
        {"a script",
         [](const std::string& f) {
             std::ofstream(f + "/ok.txt") << "wait 1\n";
             return f + "/ok.txt";
         },
         ""},
        {"a folder", [](const std::string& f) { return f; }, "is not a regular file"},
        {"a device that never ends", [](const std::string&) { return std::string("/dev/zero"); },
         "is not a regular file"},
        {"nothing there", [](const std::string& f) { return f + "/missing.txt"; }, "there is no script"},
        {"too big",
         [](const std::string& f) {
             std::ofstream(f + "/big.txt") << "wait 1\n";
             // Growing the file by its size alone saves writing 16 MB. One byte over the limit is
             // the smallest size that has to be refused.
             std::filesystem::resize_file(f + "/big.txt", ScriptRunner::kLongestScript + 1);
             return f + "/big.txt";
         },
         "at most 16777216"},
    };
    for (const ScriptFile& row : table) {
        std::string error;
        auto text = ScriptRunner::ReadScript(row.make(folder), error);
        if (*row.error) {
            EXPECT_FALSE(text) << row.name;
            EXPECT_NE(error.find(row.error), std::string::npos) << row.name << ": " << error;
        } else {
            ASSERT_TRUE(text) << row.name << ": " << error;
            EXPECT_EQ(*text, "wait 1\n");
        }
    }
    std::filesystem::remove_all(folder);
}

// Arguments without the program's name, and whether they are to be accepted.
struct Parsed {
    std::vector<const char*> args;
    bool ok;
};

TEST(GameOptions, ParsesEveryOptionAndRefusesBadOnes) {
    // The largest 64-bit count, 9223372036854775807, is taken and the next number is refused, not
    // wrapped to a negative one. A number with text after it, an empty value and a missing value
    // are all refused, and so is an ad fill above 1.
    const Parsed table[] = {
        {{"--headless", "--frames", "120", "--data-dir", "/tmp/x"}, true},
        {{"--script", "a.txt", "--verbose", "--size", "1080x1920", "--fullscreen"}, true},
        {{"--frames", "-3"}, false},
        {{"--frames", "12x"}, false},
        {{"--frames", "9223372036854775807"}, true},
        {{"--frames", "9223372036854775808"}, false},
        {{"--frames", "99999999999999999999999"}, false},
        {{"--data-dir", ""}, false},
        {{"--script", ""}, false},
        {{"--device-language", ""}, false},
        {{"--size", "wide"}, false},
        {{"--data-dir"}, false},
        {{"--colour"}, false},
        {{"--offline", "--ad-fill", "0.25", "--ad-delay", "2", "--ad-fail-unit", "a", "--ad-fail-unit", "b"},
         true},
        {{"--ad-fill", "1.5"}, false},
        {{"--ad-fill", "most"}, false},
        {{"--ad-delay", "-1"}, false},
        {{"--ad-fail-unit"}, false},
        {{"--analytics-endpoint", "http://127.0.0.1:9/collect", "--push-unavailable"}, true},
        {{"--analytics-endpoint", "file:///etc/passwd"}, false},
        {{"--opened-from", "points"}, true},
        {{"--opened-from"}, false},
    };
    for (const Parsed& row : table) {
        // Parsing starts after the program's name, so each list needs one in front. The casts only
        // fit the type main() receives: the words are string literals, and ParseOptions must not
        // write to them.
        std::vector<char*> argv{const_cast<char*>("corvain")};
        for (const char* a : row.args) argv.push_back(const_cast<char*>(a));
        std::string error;
        auto options = ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_EQ(options.has_value(), row.ok) << row.args[0] << " " << error;
        if (!row.ok) {
            EXPECT_FALSE(error.empty()) << row.args[0];
        }
    }
    std::vector<char*> argv{const_cast<char*>("corvain"), const_cast<char*>("--headless"),
                            const_cast<char*>("--frames"), const_cast<char*>("120")};
    std::string error;
    auto options = ParseOptions(4, argv.data(), error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    // This and the two values below were not on the command line, so they show the defaults.
    EXPECT_FALSE(options->offline);
    EXPECT_DOUBLE_EQ(options->adFill, 1.0);
    EXPECT_DOUBLE_EQ(options->adDelay, 0.5);

    std::vector<char*> ads{const_cast<char*>("corvain"), const_cast<char*>("--ad-fail-unit"),
                           const_cast<char*>("x"), const_cast<char*>("--ad-fail-unit"),
                           const_cast<char*>("y")};
    auto repeated = ParseOptions(5, ads.data(), error);
    ASSERT_TRUE(repeated);
    // A repeated option adds to the list in the order given; the last one does not replace the
    // others.
    EXPECT_EQ(repeated->adFailUnits, (std::vector<std::string>{"x", "y"}));
}

// Without --data-dir the data folder is $XDG_DATA_HOME/corvain, else ~/.local/share/corvain.
TEST(GameOptions, TheDataFolderFollowsXdgThenHome) {
    struct Row {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* folder;
    };
    const Row rows[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/corvain"},
        {nullptr, "/home/ann", "/home/ann/.local/share/corvain"},
        {"", "/home/ann", "/home/ann/.local/share/corvain"},  // set but empty counts as unset
    };
    // The environment belongs to the whole process, so later tests would see these changes. The
    // values are copied into strings because a pointer from getenv may not survive the setenv
    // calls below.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Row& row : rows) {
        // An unset variable and one set to nothing are different states for getenv, and both have
        // to lead to the home folder.
        if (row.xdg)
            setenv("XDG_DATA_HOME", row.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", row.home, 1);
        std::vector<char*> argv{const_cast<char*>("corvain"), const_cast<char*>("--headless")};
        std::string error;
        // No --data-dir is given, so the folder comes from the environment as set for this row.
        auto options = ParseOptions(2, argv.data(), error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->dataDir, row.folder) << (row.xdg ? row.xdg : "unset");
        // The function that works out the default has to agree with what the parser filled in.
        EXPECT_EQ(DefaultDataDir(), row.folder) << (row.xdg ? row.xdg : "unset");
    }
    // An empty saved value stands for a variable that was not set, so it is removed again.
    if (savedXdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace corvain::testing
