#include <gtest/gtest.h>

#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

using GameStore = GameFixture;

// Every frame's writes go to the file as one commit, and leaving or quitting commits at once.
TEST_F(GameStore, CommitsOncePerFrameOnBackgroundAndOnQuit) {
    game->Start();
    int before = store->CommitCount();
    Frames(10);
    EXPECT_EQ(store->CommitCount(), before + 10);
    EXPECT_EQ(store->DurableCommitCount(), 0) << "a frame's commit does not wait for the disk";
    game->Background(5);
    EXPECT_EQ(store->CommitCount(), before + 11);
    EXPECT_EQ(store->DurableCommitCount(), 1);
    game->Quit();
    EXPECT_EQ(store->CommitCount(), before + 12);
    EXPECT_EQ(store->DurableCommitCount(), 2);
    game->Quit();
    EXPECT_EQ(store->CommitCount(), before + 12) << "quit hooks run once";
}

TEST_F(GameStore, TheBackgroundStopsGameTimeButNotRealTime) {
    game->Start();
    double game0 = world().GameTime(), real0 = world().RealTime();
    game->Background(30);
    EXPECT_DOUBLE_EQ(world().GameTime(), game0);
    EXPECT_DOUBLE_EQ(world().RealTime(), real0 + 30);
    EXPECT_EQ(world().ActiveSceneName(), "Boot") << "the boot second has not passed";
}

}  // namespace
}  // namespace corvain::testing
