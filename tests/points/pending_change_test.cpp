#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_manager.hpp"
#include "app/game.hpp"
#include "app/script_runner.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/static_state.hpp"
#include "engine/ui.hpp"
#include "platform/sqlite_store.hpp"
#include "platform/store_test_support.hpp"
#include "points/points_ledger.hpp"
#include "support/game_fixture.hpp"
#include "support/game_on_file.hpp"

namespace corvain::testing {
namespace {

void Seed(const std::string& folder, int points) {
    OnFile run(folder);
    run.Store().SetInt("points", points);
    run.game->Quit();
}

// Plays a run that ends by quitting, or in a child process as a kill ends it (std::_Exit).
void EndRun(bool killed, const std::function<void()>& play) {
    if (killed) {
        EXPECT_EXIT(play(), ::testing::ExitedWithCode(0), "");
    } else {
        play();
    }
}

struct Ending {
    const char* name;
    int framesAfterReveal;
    bool killed;  // else it quits
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class RevealThenStop : public ::testing::TestWithParam<Ending> {
protected:
    store_test::TempFolder folder_;
};

// However the run ends after a reveal, the next start holds the reveal and exactly one point less.
TEST_P(RevealThenStop, TheNextStartHasChargedTheRevealExactlyOnce) {
    const Ending& e = GetParam();
    Seed(folder_.Path(), 5);
    const std::string path = folder_.Path();
    auto play = [&] {
        OnFile run(path);
        run.Reveal();
        run.Frames(e.framesAfterReveal);
        if (e.killed) std::_Exit(0);  // no quit hooks, no last commit: as kill -9 after a frame
        run.game->Quit();
    };
    EndRun(e.killed, play);

    OnFile next(path);
    EXPECT_EQ(next.Store().GetInt("Episode 201 result", -1), 0) << "the reveal was kept";
    EXPECT_EQ(next.Store().GetInt("points"), 4);
    EXPECT_EQ(next.PendingRecords(), 0);
    next.Frames(120);
    EXPECT_EQ(next.Store().GetInt("points"), 4) << "and not charged a second time";
    next.game->Quit();
    next.game.reset();
    OnFile third(path);
    EXPECT_EQ(third.Store().GetInt("points"), 4);
}

// With 60 frames to a second, endings at 0, 30 and 59 frames leave the change to the next start;
// from frame 60 on, the same run has applied it.
INSTANTIATE_TEST_SUITE_P(
    Table, RevealThenStop,
    ::testing::Values(Ending{"quit_at_once", 0, false}, Ending{"killed_at_once", 0, true},
                      Ending{"killed_mid_second", 30, true}, Ending{"killed_a_frame_early", 59, true},
                      Ending{"killed_as_it_applies", 60, true}, Ending{"killed_after_it_applied", 61, true},
                      Ending{"quit_after_it_applied", 90, false}),
    [](const auto& row) { return std::string(row.param.name); });

// How a run ends after a rewarded video has paid out: at the exact moment the game tells the
// player (the frame that shows "Reward earned", the "add points" line), or later.
enum class Stop { WhenTheVideoSaysEarned, AtTheAddPointsLine, FramesAfter };
struct RewardEnding {
    const char* name;
    Stop stop;
    int framesAfter;  // for FramesAfter
    bool killed;      // else it quits
};

void PrintTo(const RewardEnding& e, std::ostream* os) { *os << e.name; }

class RewardThenStop : public ::testing::TestWithParam<RewardEnding> {
protected:
    store_test::TempFolder folder_;
};

// From the moment the player is told a reward is earned, no ending loses it or pays it twice.
TEST_P(RewardThenStop, TheNextStartHasPaidTheRewardExactlyOnce) {
    const RewardEnding& e = GetParam();
    Seed(folder_.Path(), 3);  // few enough points that the video is loaded at start
    const std::string path = folder_.Path();
    auto play = [&] {
        OnFile run(path);
        engine::Subscription atTheLine;
        if (e.stop == Stop::AtTheAddPointsLine)
            atTheLine = engine::Log::AddSink([](const engine::Log::Line& line) {
                if (line.text == "add points 2") std::_Exit(0);  // mid-frame, before anything else
            });
        run.Frames(180);
        AdManager* ads = AdManager::Instance.Get();
        ASSERT_TRUE(ads && ads->isRewardedAvailable());
        ads->ShowRewarded();
        for (int i = 0; i < 600 && !run.game->Ads().RewardEarned(); ++i) run.Frames(1);
        ASSERT_TRUE(run.game->Ads().RewardEarned());
        // The frame that put "Reward earned" on screen has ended.
        if (e.stop == Stop::WhenTheVideoSaysEarned) std::_Exit(0);
        ASSERT_NE(e.stop, Stop::AtTheAddPointsLine) << "the reward was never told";
        run.Frames(e.framesAfter);
        if (e.killed) std::_Exit(0);
        run.game->Quit();
    };
    EndRun(e.killed, play);

    OnFile next(path);
    EXPECT_EQ(next.Store().GetInt("points"), 5);
    EXPECT_EQ(next.PendingRecords(), 0);
    next.Frames(120);
    EXPECT_EQ(next.Store().GetInt("points"), 5) << "and not paid a second time";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RewardThenStop,
    ::testing::Values(RewardEnding{"killed_when_the_video_says_earned", Stop::WhenTheVideoSaysEarned, 0,
                                   true},
                      RewardEnding{"killed_at_the_add_points_line", Stop::AtTheAddPointsLine, 0, true},
                      RewardEnding{"killed_mid_second", Stop::FramesAfter, 30, true},
                      RewardEnding{"killed_after_it_applied", Stop::FramesAfter, 70, true},
                      RewardEnding{"quit_at_once", Stop::FramesAfter, 0, false}),
    [](const auto& row) { return std::string(row.param.name); });

using LeftoverChanges = GameFixture;

TEST_F(LeftoverChanges, ApplyInRequestOrderAtStartAndUnreadableOnesAreDropped) {
    store->SetInt("points", 1);
    store->SetString("Pending points 10", "add 2");
    // Numbers are ordered as integers: in text order 10 would precede 2, and 1 + 2 - 3 would give
    // 0.
    store->SetString("Pending points 2", "remove 3");  // before 10: 1 - 3 stops at 0, then + 2
    store->SetString("Pending points 3", "steal 5");
    store->SetString("Pending points of another kind", "add 100");
    Boot();
    EXPECT_EQ(store->GetInt("points"), 2);
    EXPECT_FALSE(store->HasKey("Pending points 10"));
    EXPECT_FALSE(store->HasKey("Pending points 2"));
    EXPECT_FALSE(store->HasKey("Pending points 3"));
    EXPECT_TRUE(store->HasKey("Pending points of another kind")) << "not a record of the ledger";
    EXPECT_EQ(CountLogged("dropping the unreadable pending change \"Pending points 3\""), 1);
    Seconds(2);
    EXPECT_EQ(store->GetInt("points"), 2);
}

struct Numbers {
    const char* name;
    const char* leftover;
    const char* next;
};

void PrintTo(const Numbers& n, std::ostream* os) { *os << n.name; }

class NewRequestAfterLeftovers : public GameFixture, public ::testing::WithParamInterface<Numbers> {};

// A new record takes the number after the last one, and at the top of the numbers the lowest
// free one, so no number overflows into a key the next start would not read.
TEST_P(NewRequestAfterLeftovers, TakesAFreshNumber) {
    const Numbers& n = GetParam();
    store->SetInt("points", 3);
    store->SetString(n.leftover, "add 1");
    Boot();
    EXPECT_EQ(store->GetInt("points"), 4);
    OpenCase(201);
    PointsLedger::Request(2, PointsLedger::Operation::Add);
    EXPECT_EQ(store->GetString(n.next), "add 2");
    Seconds(1);
    EXPECT_EQ(store->GetInt("points"), 6);
    EXPECT_FALSE(store->HasKey(n.next));
    EXPECT_FALSE(store->HasKey(n.leftover));

    store->SetInt("points", 2147483647);
    PointsLedger::Request(5, PointsLedger::Operation::Add);
    Seconds(1);
    EXPECT_EQ(store->GetInt("points"), 2147483647) << "a reward cannot wrap the balance round";
}

INSTANTIATE_TEST_SUITE_P(Table, NewRequestAfterLeftovers,
                         ::testing::Values(Numbers{"after_seven", "Pending points 7", "Pending points 8"},
                                           Numbers{"at_the_top", "Pending points 2147483647",
                                                   "Pending points 1"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace corvain::testing
