#include "app/options.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace corvain {
namespace {

// The README's options table and the parser's table name the same options: an option added to
// one and not the other fails here.
TEST(GameOptions, TheReadmeTableListsExactlyTheParsersOptions) {
    std::ifstream in(std::string(CORVAIN_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "cannot read README.md";
    std::set<std::string> documented;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Options of the game executable")) inTable = true;
        if (line.starts_with("## ")) inTable = false;
        if (!inTable || !line.starts_with("| `--")) continue;
        std::string cell = line.substr(1, line.find(" | ") - 1);
        for (std::size_t open = cell.find("`--"); open != std::string::npos;
             open = cell.find("`--", open + 1)) {
            std::size_t end = cell.find_first_of(" `", open + 1);
            documented.insert(cell.substr(open + 1, end - open - 1));
        }
    }
    const std::vector<std::string> names = OptionNames();
    EXPECT_EQ(documented, std::set<std::string>(names.begin(), names.end()));
}

TEST(GameOptions, TheLocalClockStartOnlyTakesARealMoment) {
    std::string error;
    std::string good = "--now", moment = "2027-03-10 10:00:00", bad = "2027-02-30 10:00:00";
    std::vector<char*> argv = {const_cast<char*>("corvain"), good.data(), moment.data()};
    auto options = ParseOptions(3, argv.data(), error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->now, moment);
    argv[2] = bad.data();
    EXPECT_FALSE(ParseOptions(3, argv.data(), error));
    EXPECT_NE(error.find("--now"), std::string::npos);
}

// Each fault is named in one line, with the word that was wrong, so a player sees what to fix (which
// command lines are refused is the table in script_runner_test.cpp).
TEST(GameOptions, AnUnknownOptionOrABadValueIsNamedInOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> named;
    } cases[] = {
        {{"--bogus"}, {"unknown option", "'--bogus'", "--help"}},
        {{"play"}, {"unknown option", "'play'"}},
        {{"--headless", "--frames"}, {"--frames needs a value", "--frames N"}},
        {{"--frames", "-3"}, {"--frames", "'-3'"}},
        {{"--ad-delay", "nan"}, {"--ad-delay", "'nan'"}},
        {{"--analytics-endpoint", "ftp://x"}, {"--analytics-endpoint", "'ftp://x'"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"corvain"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        std::string error;
        SCOPED_TRACE(c.args.back());
        EXPECT_FALSE(ParseOptions(static_cast<int>(argv.size()), argv.data(), error));
        for (const std::string& part : c.named) EXPECT_NE(error.find(part), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// --help gives each option a line of its own that says what it does, and points at the scripts' table.
TEST(GameOptions, HelpGivesEveryOptionALineSayingWhatItDoes) {
    const std::string help = Usage("/usr/share/doc/corvain/README.md");
    for (const std::string& name : OptionNames()) {
        std::size_t at = help.find("\n  " + name + " ");
        ASSERT_NE(at, std::string::npos) << name;
        std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
        // "  --name VALUE", at least two spaces, then the text.
        std::size_t gap = line.find("  ", 2);
        std::string text = gap == std::string::npos ? "" : line.substr(line.find_first_not_of(' ', gap));
        EXPECT_GE(text.size(), 15u) << "no text on what it does: " << line;
    }
    EXPECT_NE(help.find("\"Script language\" in\n/usr/share/doc/corvain/README.md"), std::string::npos)
        << help;
    std::string error;
    for (const char* word : {"--help", "-h"}) {
        std::vector<char*> argv = {const_cast<char*>("corvain"), const_cast<char*>(word)};
        auto options = ParseOptions(2, argv.data(), error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(options->help);
    }
}

// The manual page comes from the same table: an entry per option with its help text, minus
// signs written as roff wants them, and every line that starts with a dot one of its requests.
TEST(GameOptions, TheManualPageListsEveryOptionFromTheHelpTable) {
    const std::string page = ManPage("1.2.3", "2026-12-23", "/usr/share/doc/corvain/README.md");
    EXPECT_EQ(page.rfind(".TH CORVAIN 6 \"2026-12-23\" \"corvain 1.2.3\" \"Games\"\n", 0), 0u) << page;
    const std::string help = Usage("");
    for (const std::string& name : OptionNames()) {
        std::string roff;
        for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        std::size_t at = page.find(".TP\n\\fB" + roff + "\\fR");
        ASSERT_NE(at, std::string::npos) << name;
        // The line after the entry's head is the help line of --help, its minus signs escaped.
        std::size_t text = page.find('\n', at + 4) + 1;
        std::string line = page.substr(text, page.find('\n', text) - text);
        std::string plain;
        for (std::size_t i = 0; i < line.size(); ++i) plain += line.compare(i, 2, "\\-") == 0 ? line[++i] : line[i];
        EXPECT_NE(help.find("  " + plain + "\n"), std::string::npos) << name << ": " << line;
    }
    std::size_t start = 0;
    for (std::size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = page.substr(start, end - start);
        if (line.empty() || line[0] != '.') continue;
        std::string request = line.substr(0, line.find(' '));
        EXPECT_TRUE(request == ".TH" || request == ".SH" || request == ".TP" || request == ".PP" ||
                    request == ".B" || request == ".IR")
            << line;
    }
    EXPECT_NE(page.find("/usr/share/doc/corvain/README.md"), std::string::npos);
}

}  // namespace
}  // namespace corvain
