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

}  // namespace
}  // namespace corvain
