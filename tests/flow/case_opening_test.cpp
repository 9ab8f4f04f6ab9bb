/*
 * Stores one situation (points, current case, total), builds a CaseOpening the way one place in
 * the game does, and checks where running it leads: a case scene, the case list, or MainMenu with
 * its warning panel up. Each row of the table carries the function that builds the opening, so a
 * single test body serves all of them. The store is filled after MainMenu opens and before Run,
 * because the outcome depends on what is stored by then. A separate test pins down how the ledger
 * reads the text that names an operation.
 */
#include "flow/case_opening.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "points/points_ledger.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// Marks a key as missing in a row. No row stores -100 as a real value, so 0 stays free to mean a
// stored zero, which behaves differently: with no "points" the boot opens a case, with 0 points it
// warns.
constexpr int kAbsent = -100;

// One place that opens the current case, in one stored situation, and where it ends up.
struct Opening {
    const char* name;
    std::function<CaseOpening()> how;
    int points;         // kAbsent: no "points"
    int current;        // kAbsent: no "Current Level"
    int total;          // kAbsent: no "Number of levels"
    const char* scene;  // the scene after the step, or "warning" for the warning on MainMenu
};

// GoogleTest finds this through the namespace of Opening and prints the row's name in a failure,
// so it has to stay beside the type.
void PrintTo(const Opening& c, std::ostream* os) { *os << c.name; }

class CaseOpenings : public GameFixture, public ::testing::WithParamInterface<Opening> {};

// Every place runs the same rule; only what its fields say differs.
TEST_P(CaseOpenings, OpensTheCaseTheListOrStaysWithTheWarning) {
    const Opening& c = GetParam();
    Open("MainMenu");
    // A row without points leaves this key as it stands, while the two keys below are deleted when
    // absent, so nothing written earlier can stand in for them.
    if (c.points != kAbsent) store->SetInt("points", c.points);
    if (c.current == kAbsent) {
        store->DeleteKey("Current Level");
    } else {
        store->SetInt("Current Level", c.current);
    }
    if (c.total == kAbsent) {
        store->DeleteKey("Number of levels");
    } else {
        store->SetInt("Number of levels", c.total);
    }
    // Run's result is kept and the screen is looked at one frame later, which gives a scene change
    // asked for during the call time to take place.
    bool went = c.how().Run(world());
    Frames(1);
    // Wrapped in std::string so that the texts are compared and not the two pointers.
    if (std::string(c.scene) == "warning") {
        EXPECT_FALSE(went);
        EXPECT_EQ(world().ActiveSceneName(), "MainMenu");
        EXPECT_TRUE(Visible("warningPanel"));
    } else {
        EXPECT_TRUE(went);
        EXPECT_EQ(world().ActiveSceneName(), c.scene);
        EXPECT_FALSE(Visible("warningPanel"));
    }
}

// Case scenes are numbered from 200, so 205 opens "Episode5". With nothing stored, Boot(203, 400)
// gives "Episode3": its first argument stands in for the current case. Order matters in two pairs:
// at 0 points and case 401 of 400 the boot warns, so it looks at points first, while NextCase(400)
// with 401 stored goes to the list even at 0 points.
INSTANTIATE_TEST_SUITE_P(
    Table, CaseOpenings,
    ::testing::Values(
        Opening{"boot_current", [] { return CaseOpening::Boot(201, 400); }, 3, 205, 400, "Episode5"},
        Opening{"boot_defaults", [] { return CaseOpening::Boot(203, 400); }, kAbsent, kAbsent, kAbsent,
                "Episode3"},
        Opening{"boot_all_finished", [] { return CaseOpening::Boot(201, 400); }, 3, 401, 400, "LevelMenu"},
        Opening{"boot_no_points_checks_first", [] { return CaseOpening::Boot(201, 400); }, 0, 401, 400,
                "warning"},
        Opening{"play_defaults", [] { return CaseOpening::PlayButton(); }, kAbsent, kAbsent, kAbsent,
                "Episode1"},
        Opening{"play_no_points", [] { return CaseOpening::PlayButton(); }, 0, 210, 400, "warning"},
        Opening{"next_case", [] { return CaseOpening::NextCase(209); }, 2, 210, 400, "Episode10"},
        Opening{"next_case_after_the_last_goes_to_the_list_even_at_no_points",
                [] { return CaseOpening::NextCase(400); }, 0, 401, kAbsent, "LevelMenu"},
        Opening{"next_case_no_points", [] { return CaseOpening::NextCase(209); }, 0, 210, 400, "warning"},
        Opening{"finished_panel_ignores_the_balance", [] { return CaseOpening::FinishedPanel(); }, 0, 212,
                400, "Episode12"},
        Opening{"finished_panel_without_a_total_goes_to_the_list",
                [] { return CaseOpening::FinishedPanel(); }, 3, 212, kAbsent, "LevelMenu"}),
    [](const auto& row) { return std::string(row.param.name); });

// The match is exact: another case or a trailing space is enough to turn "add" into Remove. The
// quotes in the failure text make an empty text and a trailing space visible.
TEST(PointsOperation, OnlyAddAddsEveryOtherTextTakesAway) {
    EXPECT_EQ(PointsLedger::OperationFrom("add"), PointsLedger::Operation::Add);
    for (const char* text : {"remove", "", "Add", "add "})
        EXPECT_EQ(PointsLedger::OperationFrom(text), PointsLedger::Operation::Remove) << '"' << text << '"';
}

}  // namespace
}  // namespace corvain::testing
