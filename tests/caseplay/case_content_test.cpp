// The content check: every shipped case file as the game loads it keeps to the limits case writers
// agree on, shows its own picture, and has a title no other case has.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "caseplay/case_file.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "state/game_state.hpp"

namespace corvain {
namespace {

using state::GameState;

constexpr std::array<const char*, 9> kClueKinds = {"timeline", "physical", "slip",    "object",  "weather",
                                                   "habit",    "number",   "witness", "document"};
constexpr std::array<const char*, 6> kAsks = {"who", "how", "when", "where", "what", "lie"};

bool OneOf(const std::string& word, const auto& list) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Words as writers count them: runs of characters between spaces.
int Words(const std::string& text) {
    std::istringstream in(text);
    int n = 0;
    for (std::string word; in >> word;) ++n;
    return n;
}

// Every case the game promises; a missing file fails its case's test.
std::vector<int> ShippedCaseNumbers() {
    std::vector<int> numbers;
    for (int n = GameState::kFirstCase; n <= GameState::kLastCase; ++n) numbers.push_back(n);
    return numbers;
}

std::optional<CaseFile> LoadShipped(int n, std::string& error) {
    engine::Log::Clear();
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    std::optional<CaseFile> c = CaseFile::Load(n);
    error = engine::Log::LineCount() ? engine::Log::LinesSince(0).back().text : "";
    return c;
}

class ShippedCase : public ::testing::TestWithParam<int> {};

TEST_P(ShippedCase, KeepsToTheLimitsAndShowsItsPicture) {
    const int n = GetParam();
    std::string error;
    std::optional<CaseFile> c = LoadShipped(n, error);
    ASSERT_TRUE(c) << error;  // missing, not XML, no question or solution, not 2-4 options, not one right
    EXPECT_FALSE(c->title.empty());

    EXPECT_GE(c->clues.size(), 1u) << "clue=\"...\": one or two kinds";
    EXPECT_LE(c->clues.size(), 2u) << "clue=\"...\": one or two kinds";
    for (const std::string& kind : c->clues) EXPECT_TRUE(OneOf(kind, kClueKinds)) << "clue kind " << kind;
    EXPECT_TRUE(OneOf(c->asks, kAsks)) << "asks=\"" << c->asks << "\"";

    EXPECT_GE(c->pages.size(), 3u);
    EXPECT_LE(c->pages.size(), 5u);
    const std::string picture = "cases/pictures/case-" + std::to_string(n) + ".png";
    for (std::size_t i = 0; i < c->pages.size(); ++i) {
        const int words = Words(c->pages[i].text);
        EXPECT_GE(words, 40) << "page " << i + 1;
        EXPECT_LE(words, 120) << "page " << i + 1;
        EXPECT_EQ(c->pages[i].picture, picture) << "page " << i + 1;
    }
    EXPECT_TRUE(engine::Resources::Exists(picture)) << picture;
    for (const std::string& option : c->options) EXPECT_FALSE(option.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShippedCase, ::testing::ValuesIn(ShippedCaseNumbers()),
                         [](const auto& row) { return "case" + std::to_string(row.param); });

TEST(ShippedCases, NoTwoShareATitle) {
    std::map<std::string, int> firstWith;
    for (int n : ShippedCaseNumbers()) {
        std::string error;
        std::optional<CaseFile> c = LoadShipped(n, error);
        if (!c) continue;  // reported by the case's own test
        auto [at, fresh] = firstWith.emplace(c->title, n);
        EXPECT_TRUE(fresh) << "case " << n << " has the title of case " << at->second << ": " << c->title;
    }
}

}  // namespace
}  // namespace corvain
