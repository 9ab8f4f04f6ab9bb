#include <gtest/gtest.h>

#include "platform/services.hpp"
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

// After its game has gone, nothing reaches the game's parts through the registry: asking for a
// service writes one error line and gets one that does nothing, in every build.
TEST_F(GameStore, AnEndedGameLeavesNoServiceBehind) {
    Boot();
    game.reset();
    store = nullptr;
    log->Clear();

    platform::SettingsStore& after = platform::Services::Store();
    after.SetInt("points", 9);
    EXPECT_EQ(after.GetInt("points", 3), 3);
    EXPECT_FALSE(after.HasKey("points"));
    platform::Services::Store().SetInt("points", 9);
    platform::Services::GetDevice().OpenAddress("https://example.com/");
    EXPECT_FALSE(platform::Services::GetDevice().NetworkReachable());
    EXPECT_EQ(platform::Services::Localisation().CurrentLanguage(), "English");
    EXPECT_EQ(CountLogged("services: no settings store is registered"), 1);
    EXPECT_EQ(CountLogged("services: no device is registered"), 1);
    EXPECT_EQ(CountLogged("services: no localisation package is registered"), 1);
    EXPECT_FALSE(Logged("open address"));
}

// A game that ends while a newer one runs takes only its own parts out of the registry.
TEST_F(GameStore, AnOlderGameEndingLeavesTheNewerGamesServices) {
    auto newerStore = std::make_unique<platform::InMemoryStore>();
    platform::InMemoryStore* newer = newerStore.get();
    auto newerGame = std::make_unique<Game>(std::move(newerStore));
    game.reset();
    store = nullptr;
    platform::Services::Store().SetInt("points", 7);
    EXPECT_EQ(newer->GetInt("points"), 7);
    EXPECT_EQ(&platform::Services::GetDevice(), &newerGame->Device());
    newerGame.reset();
    EXPECT_EQ(platform::Services::Store().GetInt("points", 3), 3);
}

}  // namespace
}  // namespace corvain::testing
