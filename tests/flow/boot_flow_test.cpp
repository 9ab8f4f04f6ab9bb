/*
 * Checks what the boot does with the preferences it finds and which scene it opens a second later,
 * then how scene loads and singletons behave once the game is up. Tests of a played install write
 * progress keys before booting, because the boot reads them to choose between seeding, opening the
 * current case, opening the case list and holding on the out-of-points warning. Cases count from
 * 201 but episode scenes from 1, so case 203 is expected as Episode3. A load asked for with
 * LoadScene waits for the end of the frame, so those tests run a frame before looking at the
 * active scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/singleton.hpp"
#include "engine/ui.hpp"
#include "flow/bootstrap_controller.hpp"
#include "menus/bg_music.hpp"
#include "points/popup_panels.hpp"
#include "preferences/audio_controller.hpp"
#include "preferences/profile_manager.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

using BootFlow = GameFixture;

// Calls Start directly, so the store can be read while the boot scene is still active. Seeding
// must be complete when Start returns; opening the case comes 60 frames later.
TEST_F(BootFlow, FreshInstallSeedsEveryCaseLockedButTheFirstAndOpensItAfterOneSecond) {
    game->Start();
    EXPECT_EQ(store->GetInt("Number of levels"), 400);
    EXPECT_EQ(store->GetInt("Start Level"), 201);
    EXPECT_EQ(store->GetInt("Current Level"), 201);
    // The fallback of -1 tells a stored 0 from an absent key, so this passes only if the zero was
    // really written.
    EXPECT_EQ(store->GetInt("Max Complete Level", -1), 0);
    EXPECT_EQ(store->GetInt("Episode 201 unlock"), 1);
    // Samples the case after the first, one in the middle and the last. Together with the check on
    // 401 below, this pins the end of the seeded range to the total of 400.
    for (int n : {202, 300, 400}) {
        EXPECT_TRUE(store->HasKey("Episode " + std::to_string(n) + " unlock")) << n;
        EXPECT_EQ(store->GetInt("Episode " + std::to_string(n) + " unlock", -1), 0) << n;
        EXPECT_EQ(store->GetInt("Level complete " + std::to_string(n), -1), 0) << n;
    }
    EXPECT_FALSE(store->HasKey("Episode 401 unlock"));
    EXPECT_EQ(store->GetInt("show video"), 1);
    EXPECT_EQ(game->Localisation().CurrentLanguage(), "English");

    // The 59th frame must still show the boot scene and the 60th must open the case, so a delay
    // one frame too short or too long fails.
    Frames(59);
    EXPECT_EQ(world().ActiveSceneName(), "Boot");
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Episode1");
}

// The boot scene starts at case 201, so a later start finds the install seeded and keeps progress.
TEST_F(BootFlow, ALaterStartKeepsProgress) {
    // Current case 207 and a cleared "show video" both differ from what seeding writes (201 and
    // 1), so a boot that seeded again would show up in the checks. Case 207 opens as 207 - 200,
    // Episode7.
    store->SetInt("Episode 201 unlock", 1);
    store->SetInt("Current Level", 207);
    store->SetInt("Number of levels", 400);
    store->SetInt("Episode 206 unlock", 1);
    store->SetInt("show video", 0);
    Boot();
    EXPECT_EQ(store->GetInt("Current Level"), 207);
    EXPECT_EQ(store->GetInt("Episode 206 unlock"), 1);
    EXPECT_EQ(store->GetInt("show video"), 0);
    EXPECT_EQ(world().ActiveSceneName(), "Episode7");
}

// The code default of 251 seeds from 251 on a fresh store; case 201's key never exists then, yet
// a later start keeps the progress, because any progress key means the store is not fresh.
TEST_F(BootFlow, TheCodeDefaultStartSeedsOnceThoughCase201HasNoKey) {
    EXPECT_EQ(BootstrapController{}.startLevel, 251);
    // The scene adds the controller without setting startLevel, so the default of 251 is what this
    // boot uses.
    world().RegisterScene(
        "Boot251", [](engine::World& w) { w.CreateObject("boot")->AddComponent<BootstrapController>(); });
    world().LoadSceneNow("Boot251");
    EXPECT_EQ(store->GetInt("Current Level"), 251);
    EXPECT_EQ(store->GetInt("Episode 251 unlock"), 1);
    // Reading back -1 means the key is absent: seeding goes upward from the start case and writes
    // nothing for the cases below it.
    EXPECT_EQ(store->GetInt("Episode 250 unlock", -1), -1);
    EXPECT_FALSE(store->HasKey("Episode 201 unlock"));

    // Progress made after the first boot. A second seeding would put the current case back to 251,
    // so 260 surviving the reload proves that it ran only once.
    store->SetInt("Current Level", 260);
    store->SetInt("Episode 255 unlock", 1);
    world().LoadSceneNow("Boot251");
    EXPECT_EQ(store->GetInt("Current Level"), 260);
    EXPECT_EQ(store->GetInt("Episode 255 unlock"), 1);
}

// Any one kind of progress key means an installation that has been played: the boot seeds
// nothing and keeps the language the player chose.
class BootKeepsLoneProgress : public GameFixture, public ::testing::WithParamInterface<const char*> {};

// Each row stores a single key with value 1 and nothing else, so every kind of key must be enough
// by itself to stop the seeding.
TEST_P(BootKeepsLoneProgress, NothingIsSeededAndTheLanguageStays) {
    store->SetInt(GetParam(), 1);
    // A fresh install ends up with English, so German still being set after the boot shows that
    // the boot left the language alone.
    game->Localisation().SetCurrentLanguage("German");
    Boot();
    EXPECT_FALSE(store->HasKey("Episode 300 unlock")) << GetParam();
    EXPECT_FALSE(store->HasKey("Start Level")) << GetParam();
    EXPECT_EQ(game->Localisation().CurrentLanguage(), "German") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Table, BootKeepsLoneProgress,
                         ::testing::Values("Episode 230 result", "Episode 230 unlock", "Level complete 230",
                                           "Total Completed levels", "LastPlayedLevel"),
                         [](const auto& row) {
                             std::string n = row.param;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "Episode 230 result" becomes
                             // "Episode_230_result".
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// One row of stored progress and the scene it must lead to. Absence is marked by -100 because 0
// and -2 are real balances in the table.
struct BootCase {
    const char* name;
    int points;  // -100: absent
    int current;
    int total;  // -100: absent
    const char* scene;
};

class BootDestination : public GameFixture, public ::testing::WithParamInterface<BootCase> {};

TEST_P(BootDestination, OpensTheSceneTheStoredProgressNames) {
    const BootCase& c = GetParam();
    UseAssetFolder();
    // The current case gets a file even when it is 401. A missing file would also lead to the case
    // list, and the row for a finished game must get there only because 401 is past the total of
    // 400.
    WriteAsset("cases/case-" + std::to_string(c.current) + ".xml", MiniCase(c.current));
    store->SetInt("Episode 201 unlock", 1);
    // Leaving the key out, instead of writing a default, is what exercises the value the boot
    // assumes for itself: 3 points here, 400 cases for the total below.
    if (c.points != -100) store->SetInt("points", c.points);
    store->SetInt("Current Level", c.current);
    if (c.total != -100) store->SetInt("Number of levels", c.total);
    Boot();
    EXPECT_EQ(world().ActiveSceneName(), c.scene);
}

// The rows cover both sides of each limit: case 400 of 400 still opens, as Episode200, while 401
// opens the list; a balance of 1 goes on, while 0 and below hold the boot.
INSTANTIATE_TEST_SUITE_P(Table, BootDestination,
                         ::testing::Values(BootCase{"points absent reads 3", -100, 205, 400, "Episode5"},
                                           BootCase{"last case", 1, 400, 400, "Episode200"},
                                           BootCase{"every case finished", 5, 401, 400, "LevelMenu"},
                                           BootCase{"total absent reads 400", 5, 220, -100, "Episode20"},
                                           BootCase{"empty balance stays", 0, 205, 400, "Boot"},
                                           BootCase{"negative balance stays", -2, 205, 400, "Boot"}),
                         [](const auto& row) {
                             std::string n = row.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(BootFlow, EmptyBalanceShowsTheWarningOnTheBootScreenAndStaysWhileItIsUp) {
    store->SetInt("points", 0);
    Boot();
    EXPECT_TRUE(Logged("show warning panel"));
    engine::Object* warning = world().Find("warningPanel");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Parent(), world().Find("Canvas"));
    // Three seconds is well past the one-second opening, so a boot that was merely late would have
    // left by now.
    Seconds(3);
    EXPECT_EQ(world().ActiveSceneName(), "Boot");
}

// What the player does with the warning on the boot screen at no points, and where that leads.
enum class WarningAct { Close, WatchTheVideo, SkipTheVideo, OpenTheShopThenCloseIt, PointsWrittenIn };

struct HeldBoot {
    const char* name;
    WarningAct act;
    int points;  // the balance once the boot went on
};

// GoogleTest finds this overload through the type's namespace and prints the row's name in failure
// messages instead of the object's bytes.
void PrintTo(const HeldBoot& c, std::ostream* os) { *os << c.name; }

class BootHeldByTheWarning : public GameFixture, public ::testing::WithParamInterface<HeldBoot> {
protected:
    // Runs one frame before looking, so a boot that wrongly decided to go on has the chance to do
    // so. The reason is printed on failure and tells the several calls in one test apart.
    void StillOnTheBootScreen(const char* because) {
        Frames(1);
        EXPECT_EQ(world().ActiveSceneName(), "Boot") << because;
    }
};

// Not a dead end: once points come in, or the warning is put away with nothing it started still
// going, the boot opens what it would have opened with points, here the current case 203.
TEST_P(BootHeldByTheWarning, GoesOnOncePointsComeInOrTheWarningIsPutAway) {
    const HeldBoot& c = GetParam();
    store->SetInt("Episode 201 unlock", 1);
    store->SetInt("Current Level", 203);
    store->SetInt("points", 0);
    Boot();
    Seconds(2);  // the ads have loaded
    StillOnTheBootScreen("the warning is up");
    switch (c.act) {
        case WarningAct::Close:
            Press("warningPanel/btnClose");
            break;
        case WarningAct::WatchTheVideo:
            Press("warningPanel/btnWatchVideo");
            // The two waits fall on either side of the reward: the first ends while the video
            // plays, the second after the points are credited. Points alone must not move the boot
            // on while the ad covers the screen.
            Seconds(5.2);
            StillOnTheBootScreen("the video plays");
            Seconds(1.2);
            StillOnTheBootScreen("the points are in, but the ad is still up");
            // Fatal on failure, because without an ad to close the checks after the switch would
            // say nothing about this row.
            ASSERT_TRUE(game->Ads().PressClose());
            break;
        // Closing after two seconds earns nothing, so the balance stays 0, and the boot must still
        // go on because the warning has been dealt with.
        case WarningAct::SkipTheVideo:
            Press("warningPanel/btnWatchVideo");
            Seconds(2);
            StillOnTheBootScreen("the video plays");
            ASSERT_TRUE(game->Ads().PressClose());
            break;
        case WarningAct::OpenTheShopThenCloseIt:
            Press("warningPanel/btnShop");
            Seconds(3);
            StillOnTheBootScreen("the shop is up");
            Press("shopPanel/btnClose");
            break;
        // Nothing is pressed in this row: the warning is still up when the balance changes, so the
        // boot has to notice the new value in the store by itself.
        case WarningAct::PointsWrittenIn:
            Seconds(1);
            StillOnTheBootScreen("nothing happened yet");
            store->SetInt("points", 5);
            break;
    }
    Frames(2);
    EXPECT_EQ(world().ActiveSceneName(), "Episode3");
    EXPECT_EQ(store->GetInt("points"), c.points);
    EXPECT_TRUE(Logged("boot: going on from the out-of-points warning"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BootHeldByTheWarning,
    ::testing::Values(HeldBoot{"closed", WarningAct::Close, 0},
                      HeldBoot{"its_video_watched", WarningAct::WatchTheVideo, 2},
                      HeldBoot{"its_video_skipped", WarningAct::SkipTheVideo, 0},
                      HeldBoot{"the_shop_opened_from_it_then_closed", WarningAct::OpenTheShopThenCloseIt, 0},
                      HeldBoot{"points_written_into_the_store", WarningAct::PointsWrittenIn, 5}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(BootFlow, ALaterCopyOfAServiceDestroysItselfAndTheFirstKeepsItsState) {
    Boot();
    ProfileManager* first = ProfileManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    first->isSoundEnabled = false;  // state only the first copy has
    world().LoadScene("MainMenu");  // brings its own copies of the services
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(ProfileManager::Instance.Get(), first);
    EXPECT_FALSE(first->isSoundEnabled);
    // Counts through the whole tree under every root, because an unchanged Instance alone would
    // not show whether the second copy was removed or merely left unregistered.
    int profiles = 0;
    for (engine::Object* root : world().Roots())
        profiles += static_cast<int>(root->ComponentsInChildren<ProfileManager>().size());
    EXPECT_EQ(profiles, 1);
    EXPECT_TRUE(AudioController::Instance);
    EXPECT_TRUE(PopupPanels::Instance);
}

TEST_F(BootFlow, ASceneLoadReplacesTheScreenButKeepsTheServices) {
    Boot();
    // A Ref turns false when its object is destroyed, so it can be tested after the load, where a
    // plain pointer would dangle.
    engine::Ref<engine::Object> oldScreen = world().Find("GameScreen");
    engine::Ref<AudioController> audio = AudioController::Instance;
    world().LoadScene("LevelMenu");
    EXPECT_TRUE(oldScreen) << "the load waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(oldScreen);
    EXPECT_TRUE(audio);
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
}

TEST_F(BootFlow, AnUnknownSceneLogsItsNameAndKeepsTheCurrentScreen) {
    Boot();
    world().LoadScene("Episode999");
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Episode1");
    EXPECT_TRUE(Logged("Episode999"));
    EXPECT_TRUE(Visible("GameScreen"));
}

TEST_F(BootFlow, ACaseWithoutAFileLogsOneErrorNamingItAndKeepsTheCurrentScreen) {
    // Every case will ship a file, so the missing one is made in a folder holding only case 201.
    UseAssetFolder();
    WriteAsset("cases/case-201.xml", MiniCase(201));
    WriteShippedEnglishTable();
    Boot();
    // Marks the end of the log before the load, so that errors from the boot itself are not
    // counted below.
    std::size_t before = engine::Log::LineCount();
    world().LoadScene("Episode150");  // no file for case 350
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Episode1");
    EXPECT_TRUE(Visible("GameScreen"));
    int errors = 0;
    for (auto& line : engine::Log::LinesSince(before))
        if (line.level == engine::Log::Level::Error) {
            ++errors;
            EXPECT_NE(line.text.find("case-350.xml"), std::string::npos) << line.text;
        }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Text("notice/message"), "Case 350 can't be opened: its file is missing or damaged.")
        << "the player is told, not only the log";
}

// Waiting on the boot screen would be for good: the episode list opens, under the notice.
class BootIntoABadCase : public GameFixture, public ::testing::WithParamInterface<int> {};

// Case 202 has no file and case 203 has one cut off in the middle. Both must end in the same place
// with the same message, so the player's way out does not depend on how the file is bad.
TEST_P(BootIntoABadCase, OpensTheEpisodeListAndSaysWhy) {
    UseAssetFolder();
    WriteAsset("cases/case-201.xml", MiniCase(201));
    WriteShippedEnglishTable();
    WriteAsset("cases/case-203.xml", "<case number=\"203\"><title>Half a file");
    store->SetInt("Episode 201 unlock", 1);
    store->SetInt("Current Level", GetParam());
    Boot();
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
    // The second line belongs to the boot only: a failed load during play keeps the current screen
    // and shows the first sentence alone.
    EXPECT_EQ(Text("notice/message"),
              "Case " + std::to_string(GetParam()) +
                  " can't be opened: its file is missing or damaged.\nHere is the case list instead.");
    Press("notice/btnClose");
    Frames(1);
    EXPECT_FALSE(Visible("notice"));
}

INSTANTIATE_TEST_SUITE_P(Table, BootIntoABadCase, ::testing::Values(202, 203), [](const auto& row) {
    return std::string(row.param == 202 ? "missing" : "broken");
});

struct Counter : engine::Component {};
struct Found : engine::Singleton<Found> {};
// A derived type with a creation step of its own still gets the rule.
struct Keeper : engine::Singleton<Keeper> {
    // Counts creation steps, so the test can tell a registered instance (1) from a rejected copy
    // (0).
    int created = 0;
    void OnSingletonCreate() override { ++created; }
};

TEST_F(BootFlow, ADuplicateOfADerivedSingletonDestroysItsOwnObject) {
    Boot();
    Keeper* first = world().CreateObject("first")->AddComponent<Keeper>();
    // Held by Ref because adding the second Keeper destroys this object during the call.
    engine::Ref<engine::Object> second = world().CreateObject("second");
    Keeper* copy = second->AddComponent<Keeper>();
    EXPECT_FALSE(second) << "the duplicate's whole object is gone at once";
    EXPECT_EQ(engine::Singleton<Keeper>::instance.Get(), first);
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(copy->created, 0) << "a removed copy runs no creation step";
    EXPECT_EQ(engine::Singleton<Keeper>::Instance(world()), first);
}

// The background music replaces the rule with an empty step: a second copy stays, unregistered.
TEST_F(BootFlow, TheBackgroundMusicKeepsEveryCopy) {
    Boot();
    engine::Ref<engine::Object> second = world().CreateObject("moreMusic");
    second->AddComponent<BGMusic>();
    EXPECT_TRUE(second);
    EXPECT_FALSE(engine::Singleton<BGMusic>::instance);
}

// Asking for an instance that does not exist creates an object named "Controller" to carry it. The
// second call must return the same pointer, not make another object.
TEST_F(BootFlow, SingletonInstanceMakesAControllerObjectWhenNoneExists) {
    Boot();
    Found* made = engine::Singleton<Found>::Instance(world());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject().Name(), "Controller");
    EXPECT_EQ(engine::Singleton<Found>::Instance(world()), made);
}

}  // namespace
}  // namespace corvain::testing
