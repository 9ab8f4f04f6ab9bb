/*
 * Checks how a points balance is shown and changed while a game is driven frame by frame. A change
 * asked of the header, or of the ledger directly, reaches the store one second later, which is 60
 * frames here; the label follows a frame after that. The fixture seeds the store before it opens a
 * screen, and table-driven tests then vary the balance, the kind of change, the way the screen is
 * left and the time spent in the background.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "points/header_script.hpp"
#include "points/points_ledger.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// Stands for a missing key in both directions: a table row with it writes nothing to the store,
// and Stored() returns it when the key is not there. No balance in these tests is negative, so the
// two cannot be confused.
constexpr int kAbsent = -100;

class PointsHeader : public GameFixture {
protected:
    // The balance goes into the store before the case opens, so the header starts from it. With
    // kAbsent the key stays unwritten.
    void OpenCaseWithBalance(int points, int caseNumber = 201) {
        if (points != kAbsent) store->SetInt("points", points);
        OpenCase(caseNumber);
        ASSERT_TRUE(HeaderScript::instance);
    }
    HeaderScript& Header() { return *HeaderScript::instance.Get(); }
    int Stored() { return store->GetInt("points", kAbsent); }
    // The balance as the store, the in-memory balance and the label tell it.
    void ExpectBalance(int points, const char* when) {
        // Compares the store and the header's balance only. The label changes one frame later, so
        // tests read it themselves after another Frames(1).
        EXPECT_EQ(Stored(), points) << when;
        EXPECT_EQ(HeaderScript::GetPoints(), points) << when;
    }
};

class HeaderBalance : public PointsHeader, public ::testing::WithParamInterface<int> {};

TEST_P(HeaderBalance, ShowsTheStoredBalanceOrThreeWhenNoneIsStored) {
    OpenCaseWithBalance(GetParam());
    // Only a missing key gives the starting balance of 3; a stored 0 must show as 0.
    const int shown = GetParam() == kAbsent ? 3 : GetParam();
    EXPECT_EQ(Text("txtPoints"), std::to_string(shown));
    EXPECT_EQ(HeaderScript::GetPoints(), shown);
}

INSTANTIATE_TEST_SUITE_P(Stored, HeaderBalance, ::testing::Values(kAbsent, 0, 7, 120), [](const auto& row) {
    // GoogleTest names parameters with letters, digits and underscores only, so the minus sign of
    // -100 could not be part of a name. A balance of 7 becomes p7.
    if (row.param == kAbsent) return std::string("absent");
    std::string name = "p";
    name += std::to_string(row.param);
    return name;
});

TEST_F(PointsHeader, ABalanceWrittenStraightIntoTheStoreShowsOnTheNextFrame) {
    OpenCaseWithBalance(4);
    store->SetInt("points", 12);
    Frames(1);
    EXPECT_EQ(Text("txtPoints"), "12");
    EXPECT_EQ(HeaderScript::GetPoints(), 12);
}

// The change text shows on the press that asks for a change, a second before the balance moves,
// and goes when it is applied; a change nobody asked the header for shows for 1.5 s.
TEST_F(PointsHeader, TheChangeShowsAtOnceOnTheRequestAndGoesWhenItIsApplied) {
    OpenCaseWithBalance(5);
    EXPECT_FALSE(Visible("pointChange"));
    ToQuestion();
    Press("option-1");
    Press("btnShowAnswer");
    EXPECT_EQ(Text("pointChange"), "-1") << "on the press itself";
    EXPECT_EQ(Text("txtPoints"), "5") << "the balance still moves a second later";
    // Stops one frame short of the delay, so the single frame after the next check is the one that
    // applies the change.
    Seconds(PointsLedger::kDelay - Game::kFrame);
    EXPECT_EQ(Text("pointChange"), "-1");
    Frames(1);
    EXPECT_EQ(Stored(), 4);
    EXPECT_FALSE(Visible("pointChange"));
    Frames(1);
    EXPECT_EQ(Text("txtPoints"), "4");
    EXPECT_FALSE(Visible("pointChange")) << "an applied change is not shown twice";

    Header().AddPoints(2);
    EXPECT_EQ(Text("pointChange"), "+2");
    EXPECT_EQ(Find("pointChange")->GetComponent<engine::Label>()->color, Header().gainColor);
}

TEST_F(PointsHeader, ABalanceWrittenStraightIntoTheStoreShowsItsChangeForASecondAndAHalf) {
    OpenCaseWithBalance(3);
    store->SetInt("points", 15);
    Frames(1);
    EXPECT_EQ(Text("pointChange"), "+12");
    // The text appeared on the frame before, so at 60 frames a second this runs 88 of its 90
    // frames. It must still be visible here and be gone two frames later.
    Seconds(HeaderScript::kChangeShownFor - 2 * Game::kFrame);
    EXPECT_TRUE(Visible("pointChange"));
    Frames(2);
    EXPECT_FALSE(Visible("pointChange"));
}

struct LevelLabel {
    const char* name;
    int total;  // kAbsent: no "Number of levels"
    const char* text;
};

void PrintTo(const LevelLabel& c, std::ostream* os) { *os << c.name; }

class HeaderLevelLabel : public PointsHeader, public ::testing::WithParamInterface<LevelLabel> {};

TEST_P(HeaderLevelLabel, ReadsTheCaseOverTheStoredNumberOfCases) {
    if (GetParam().total != kAbsent) store->SetInt("Number of levels", GetParam().total);
    OpenCaseWithBalance(3, 207);
    EXPECT_EQ(Text("levelNumber"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderLevelLabel,
                         ::testing::Values(LevelLabel{"stored_total", 400, "207 / 400"},
                                           LevelLabel{"total_absent", kAbsent, "207 / 0"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PointsHeader, ASpendAtAnEmptyBalanceStoresZero) {
    OpenCaseWithBalance(0);
    Header().RemovePoints(1);
    Seconds(1);
    ExpectBalance(0, "a second later");
    Frames(1);
    EXPECT_EQ(Text("txtPoints"), "0");
}

struct Change {
    const char* name;
    // A pointer to the header's method, so that adding and removing share one test body.
    void (HeaderScript::*request)(int);
    int amount;
    int after;  // from a balance of 3
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class HeaderChange : public PointsHeader, public ::testing::WithParamInterface<Change> {};

TEST_P(HeaderChange, AppliesExactlyOneSecondOfRealTimeLater) {
    const Change& c = GetParam();
    OpenCaseWithBalance(3);
    (Header().*c.request)(c.amount);
    Frames(59);
    ExpectBalance(3, "after 59 frames");
    EXPECT_EQ(Text("txtPoints"), "3");
    Frames(1);
    ExpectBalance(c.after, "after 60 frames");
    Frames(1);
    EXPECT_EQ(Text("txtPoints"), std::to_string(c.after));
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderChange,
                         ::testing::Values(Change{"add", &HeaderScript::AddPoints, 2, 5},
                                           Change{"remove", &HeaderScript::RemovePoints, 1, 2},
                                           Change{"remove_past_zero", &HeaderScript::RemovePoints, 5, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// Each request keeps its own clock. The reward of 2 is asked at frame 0 and lands at frame 60, 3 +
// 2 = 5; the reward of 5 is asked at frame 10 and lands at frame 70, 5 + 5 = 10. The second
// neither postpones the first nor is paid along with it.
TEST_F(PointsHeader, TwoQuickRewardsEachApplyOneSecondAfterTheirOwnRequest) {
    OpenCaseWithBalance(3);
    Header().AddPoints(2);
    Frames(10);
    Header().AddPoints(5);
    Frames(49);
    ExpectBalance(3, "frame 59");
    Frames(1);
    ExpectBalance(5, "frame 60");
    Frames(9);
    ExpectBalance(5, "frame 69");
    Frames(1);
    ExpectBalance(10, "frame 70");
}

enum class Leave { BackKey, EpisodesButton, LoadLevelMenu };

struct LeaveCase {
    const char* name;
    Leave how;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class ChangeThenLeave : public PointsHeader, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ChangeThenLeave, TheChangeIsStillStoredOneSecondAfterItsRequest) {
    OpenCaseWithBalance(3);
    Frames(10);  // the fresh screen's buttons take presses from now on
    // This reference does not keep the header alive; it turns false once the header is destroyed,
    // which the check after leaving relies on.
    engine::Ref<HeaderScript> asking(&Header());
    Header().AddPoints(4);
    switch (GetParam().how) {
        case Leave::BackKey:
            world().GetInput().PressBackKey();
            Frames(1);
            break;
        case Leave::EpisodesButton:
            Press("btnEpisodes");
            break;
        case Leave::LoadLevelMenu:
            world().LoadScene("LevelMenu");
            Frames(1);
            break;
    }
    ASSERT_EQ(world().ActiveSceneName(), "LevelMenu");
    EXPECT_FALSE(asking) << "the header that asked is gone with its screen";
    // Leaving took one frame, so these 58 bring the count to 59 and the next one completes the
    // second. The change lands though its header is gone: 3 + 4 = 7.
    Frames(58);
    EXPECT_EQ(Stored(), 3);
    Frames(1);
    EXPECT_EQ(Stored(), 7);
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeThenLeave,
                         ::testing::Values(LeaveCase{"back_key", Leave::BackKey},
                                           LeaveCase{"episodes_button", Leave::EpisodesButton},
                                           LeaveCase{"load_level_menu", Leave::LoadLevelMenu}),
                         [](const auto& row) { return std::string(row.param.name); });

struct NoHeader {
    const char* name;
    int stored;  // kAbsent: no "points"
    const char* operation;
    int amount;
    int after;
};

void PrintTo(const NoHeader& c, std::ostream* os) { *os << c.name; }

class ChangeWithoutHeader : public PointsHeader, public ::testing::WithParamInterface<NoHeader> {};

TEST_P(ChangeWithoutHeader, AppliesToTheStoredBalanceClampedAtZero) {
    const NoHeader& c = GetParam();
    if (c.stored != kAbsent) store->SetInt("points", c.stored);
    Open("Rate");
    ASSERT_FALSE(HeaderScript::instance);
    PointsLedger::Request(c.amount, PointsLedger::OperationFrom(c.operation));
    Frames(59);
    // For the rows without a balance this expects the key to be missing still, so a request alone
    // must not write a starting balance.
    EXPECT_EQ(Stored(), c.stored);
    Frames(1);
    EXPECT_EQ(Stored(), c.after);
}

// A missing balance counts as 3 when the change applies: adding 2 gives 5, and removing 4 stops at
// 0. Removing 3 from a stored 1 also stops at 0.
INSTANTIATE_TEST_SUITE_P(Table, ChangeWithoutHeader,
                         ::testing::Values(NoHeader{"add_to_absent_balance", kAbsent, "add", 2, 5},
                                           NoHeader{"add_to_stored_balance", 6, "add", 1, 7},
                                           NoHeader{"spend_within_balance", 6, "remove", 2, 4},
                                           NoHeader{"spend_past_zero", 1, "remove", 3, 0},
                                           NoHeader{"spend_past_absent_balance", kAbsent, "remove", 4, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

struct Away {
    const char* name;
    double seconds;     // real time spent in the background, 10 frames after the request
    int framesToApply;  // frames after returning until the change applies
};

void PrintTo(const Away& c, std::ostream* os) { *os << c.name; }

class ChangeAcrossBackground : public PointsHeader, public ::testing::WithParamInterface<Away> {};

// The 10 frames before, the time away and the frames after add up to the delay. Half a second away
// is worth 30 frames, so 10 + 30 + 20 = 60. Two seconds away exceed the delay, yet the change
// waits for the first frame after the return: Frames(0) runs nothing and the balance must still be
// 3.
TEST_P(ChangeAcrossBackground, RealTimeInTheBackgroundCountsTowardsTheDelay) {
    const Away& c = GetParam();
    OpenCaseWithBalance(3);
    Header().AddPoints(2);
    Frames(10);
    world().EnterBackground();
    world().PassRealTime(c.seconds);
    world().EnterForeground();
    Frames(c.framesToApply - 1);
    ExpectBalance(3, "before the second is over");
    Frames(1);
    ExpectBalance(5, "once the second is over");
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeAcrossBackground,
                         ::testing::Values(Away{"past_the_delay", 2.0, 1},
                                           Away{"part_of_the_delay", 0.5, 20}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace corvain::testing
