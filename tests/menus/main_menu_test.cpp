/*
 * Opens the main menu over a prepared store and checks what it writes back, which panels it shows
 * and which scene its buttons lead to. Cases are numbered 201 to 400 and their scenes Episode1 to
 * Episode200, so a scene's number is the case number less 200. Most effects are delayed, so tests
 * step simulated time or frames between an action and its check. Values must be stored before the
 * menu opens, since opening it already initialises progress.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_manager.hpp"
#include "menus/main_menu_controller.hpp"
#include "points/popup_panels.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

class MainMenu : public GameFixture {
protected:
    // Dereferences the singleton unchecked, so the menu has to be open first.
    MainMenuController& Menu() { return *MainMenuController::Instance.Get(); }
    std::string Scene() { return world().ActiveSceneName(); }
    // Hands out a reference rather than a copy, so read it while the menu's objects still exist,
    // before a scene change.
    const std::vector<std::string>& Triggers(const char* name) {
        return world().Find(name)->GetComponent<engine::Animator>()->Triggers();
    }
};

TEST_F(MainMenu, AFreshStartOpensCases201To205LocksTheRestAndAsksForALanguageWith15PointsASecondLater) {
    Open("MainMenu");
    EXPECT_TRUE(Logged("quillby 2"));
    EXPECT_EQ(store->GetInt("Number of levels"), 400);
    for (int n = 201; n <= 400; ++n) {
        // The -1 fallback makes a key that was never written fail instead of passing as locked.
        // Case 205 must read 1 and case 206 must read 0.
        EXPECT_EQ(store->GetInt("Episode " + std::to_string(n) + " unlock", -1), n <= 205 ? 1 : 0) << n;
        EXPECT_EQ(store->GetInt("Level complete " + std::to_string(n), -1), 0) << n;
    }
    EXPECT_EQ(store->GetInt("Max Complete Level", -1), 0);
    EXPECT_EQ(store->GetInt("show video"), 1);
    EXPECT_EQ(game->Localisation().CurrentLanguage(), "English");
    EXPECT_FALSE(Visible("languagePanel"));
    EXPECT_TRUE(Visible("crossPromo"));
    // No balance is stored yet; the 15 points arrive with the language panel, after the delay
    // below.
    EXPECT_FALSE(store->HasKey("points"));
    Seconds(1.0);
    EXPECT_TRUE(Visible("languagePanel"));
    EXPECT_FALSE(Visible("crossPromo"));
    EXPECT_EQ(store->GetInt("points"), 15);
    EXPECT_EQ(store->GetInt("Initialized"), 1);
}

TEST_F(MainMenu, ALaterStartKeepsTheProgressAndReopensTheFirstFiveCases) {
    // Two of the first five cases are locked on purpose: the start must reopen them while leaving
    // the progress of case 230 alone.
    store->SetInt("Episode 201 unlock", 0);
    store->SetInt("Episode 203 unlock", 0);
    store->SetInt("Episode 230 unlock", 1);
    store->SetInt("Level complete 230", 1);
    // Marks a returning player, so the balance of 4 must survive and the language panel must stay
    // closed past the one-second mark.
    store->SetInt("Initialized", 1);
    store->SetInt("points", 4);
    Open("MainMenu");
    Seconds(1.5);
    EXPECT_EQ(store->GetInt("Episode 201 unlock"), 1);
    EXPECT_EQ(store->GetInt("Episode 203 unlock"), 1);
    EXPECT_EQ(store->GetInt("Episode 230 unlock"), 1);
    EXPECT_EQ(store->GetInt("Level complete 230"), 1);
    EXPECT_EQ(store->GetInt("points"), 4);
    EXPECT_FALSE(Visible("languagePanel"));
}

// A number of completed cases and the bar position it should give, between 0 and 1.
struct BarCase {
    int completed;
    float value;
};
class ProgressBar : public MainMenu, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBar, RestsOnTheNearestOfItsTenSteps) {
    store->SetInt("Total Completed levels", GetParam().completed);
    Open("MainMenu");
    // Ten steps leave nine gaps, so the bar can rest only on multiples of 1/9.
    EXPECT_EQ(Menu().hatScroll->numberOfSteps, 10);
    EXPECT_FLOAT_EQ(Menu().hatScroll->Value(), GetParam().value);
}
// The bar is full at 100 completed cases. For 37, 0.37 * 9 = 3.33 rounds to step 3, giving 3/9;
// for 60, 5.4 rounds to 5, giving 5/9. At 180 it stays at 1 instead of running past the end.
INSTANTIATE_TEST_SUITE_P(MainMenu, ProgressBar,
                         ::testing::Values(BarCase{0, 0}, BarCase{37, 3.0f / 9}, BarCase{60, 5.0f / 9},
                                           BarCase{100, 1}, BarCase{180, 1}));

struct GreedyCase {
    const char* text;
    int stored;
};
class Greedy : public MainMenu, public ::testing::WithParamInterface<GreedyCase> {};

TEST_P(Greedy, OnlyTheExactLowerCaseTrueStoresOne) {
    Open("MainMenu");
    Menu().SetIsGreedyGame(GetParam().text);
    EXPECT_EQ(store->GetInt("isGreedyGame", -1), GetParam().stored);
    // The line with the stored value is expected exactly twice by the end, so logging it once more
    // or once less fails too.
    EXPECT_EQ(CountLogged("gg value " + std::to_string(GetParam().stored)), 2);
}
// Differences in case, a leading space and empty text all count as false and store 0.
INSTANTIATE_TEST_SUITE_P(MainMenu, Greedy,
                         ::testing::Values(GreedyCase{"true", 1}, GreedyCase{"True", 0},
                                           GreedyCase{"TRUE", 0}, GreedyCase{" true", 0}, GreedyCase{"", 0}));

struct PlayCase {
    const char* name;
    int points;  // -1: absent (3)
    int current;
    const char* scene;  // "warning": stays with the warning
};
class PlayButton : public MainMenu, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayButton, OpensTheCurrentCaseOrWarnsOrOpensTheListPastTheLastCase) {
    const PlayCase& c = GetParam();
    // A returning player gets neither the first-visit points nor the language panel, so the row's
    // own balance decides the outcome.
    store->SetInt("Initialized", 1);
    // For -1 the key is left out altogether, which exercises the default balance instead of a
    // stored -1.
    if (c.points != -1) store->SetInt("points", c.points);
    store->SetInt("Current Level", c.current);
    Open("MainMenu");
    Press("btnPlay");
    // The scene is compared after a frame has run, not straight after the press.
    Frames(1);
    if (std::string(c.scene) == "warning") {
        EXPECT_EQ(Scene(), "MainMenu");
        EXPECT_TRUE(Visible("warningPanel"));
    } else {
        EXPECT_EQ(Scene(), c.scene);
    }
}
INSTANTIATE_TEST_SUITE_P(MainMenu, PlayButton,
                         ::testing::Values(PlayCase{"no_points", 0, 210, "warning"},
                                           PlayCase{"absent_points_are_3", -1, 210, "Episode10"},
                                           PlayCase{"case_400", 5, 400, "Episode200"},
                                           // No scene "levels" exists: past the last case the list opens.
                                           PlayCase{"past_the_last_case", 5, 401, "LevelMenu"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MainMenu, TheCasesButtonPlaysTheExitAnimationsAndOpensTheListAfterAFraction) {
    Open("MainMenu");
    Press("btnEpisodes");
    EXPECT_EQ(Triggers("btnPlay").back(), "Exit");
    EXPECT_EQ(Triggers("header").back(), "Exit");
    // The scene must not change at the press itself, or the exit animations would never be seen.
    EXPECT_EQ(Scene(), "MainMenu");
    Seconds(0.05);
    Frames(1);
    EXPECT_EQ(Scene(), "LevelMenu");
}

TEST_F(MainMenu, TheBackKeyShowsTheQuitPromptAgainEvenWhileItIsOpen) {
    Open("MainMenu");
    // The second round presses the key with the prompt already open: it must stay open rather than
    // toggle shut.
    for (int i = 0; i < 2; ++i) {
        world().GetInput().PressBackKey();
        Frames(1);
        EXPECT_TRUE(Visible("quitPanel"));
        EXPECT_FALSE(Visible("crossPromo"));
    }
    Press("btnQuitNo");
    EXPECT_FALSE(Visible("quitPanel"));
    EXPECT_TRUE(Visible("crossPromo"));
    world().GetInput().PressBackKey();
    // The key press is only taken up when a frame runs, so the prompt's button can be pressed
    // after this.
    Frames(1);
    Press("btnQuitYes");
    Frames(1);
    EXPECT_TRUE(Logged("ads: no exit ad and no interstitial ready; the app ends"));
    EXPECT_TRUE(world().QuitRequested());
}

TEST_F(MainMenu, PanelsOpenAndCloseWithTheirButtons) {
    store->SetInt("Initialized", 1);
    Open("MainMenu");
    Press("btnRules");
    EXPECT_TRUE(Visible("rulesPanel"));
    EXPECT_EQ(Triggers("btnRules").back(), "Press") << "menu buttons play their press animation";
    // Looks for one sentence inside the rules, so the rest of the text may change freely.
    EXPECT_NE(Text("rulesPanel/txtRules").find("Show answer costs one Detective point"), std::string::npos);
    // Several panels have a button named btnClose; the path picks the one that belongs to this
    // panel.
    Press("rulesPanel/btnClose");
    EXPECT_FALSE(Visible("rulesPanel"));
    Press("btnLanguage");
    EXPECT_TRUE(Visible("languagePanel"));
    EXPECT_FALSE(Visible("crossPromo"));
    Press("languagePanel/btnClose");
    EXPECT_TRUE(Visible("crossPromo"));
    Press("btnMoreGames");
    EXPECT_TRUE(Visible("orrinvalePanel"));
    Press("orrinvalePanel/btnClose");
    Press("btnSettings");
    EXPECT_TRUE(Visible("settingsPanel"));
    EXPECT_FALSE(Visible("crossPromo"));
    Press("settingsPanel/btnLanguage");
    // Opening the language panel from the settings replaces the settings panel, which is why the
    // settings are opened again further down.
    EXPECT_TRUE(Visible("languagePanel"));
    EXPECT_FALSE(Visible("settingsPanel"));
    Press("languagePanel/btnClose");
    Press("btnSettings");
    Press("settingsPanel/btnClose");
    EXPECT_FALSE(Visible("settingsPanel"));
    EXPECT_TRUE(Visible("crossPromo"));
}

TEST_F(MainMenu, SocialAndPromotionButtonsOpenTheirAddresses) {
    Open("MainMenu");
    for (const char* button : {"btnInstagram", "btnFacebook", "btnYoutube", "crossPromo/btnPexmoor"})
        Press(button);
    const auto& opened = game->Device().opened;
    // An assertion, not an expectation, because the lines below index four entries. They are
    // compared in the order the buttons were pressed.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0], Menu().instagramAddress);
    EXPECT_EQ(opened[1], Menu().facebookAddress);
    EXPECT_EQ(opened[2], Menu().youtubeAddress);
    EXPECT_EQ(opened[3], Menu().pexmoorAddress);
}

TEST_F(MainMenu, ActivatePlayButtonShowsTheSecondPlayControlHalfASecondLater) {
    Open("MainMenu");
    EXPECT_FALSE(Visible("playButton"));
    Menu().StartSequence(Menu().ActivatePlayButton());
    // The two waits bracket the half second: still hidden at 0.45, shown by 0.55.
    Seconds(0.45);
    EXPECT_FALSE(Visible("playButton"));
    Seconds(0.1);
    EXPECT_TRUE(Visible("playButton"));
}

TEST_F(MainMenu, ThePointsBadgeShowsTheBalanceAndOpensTheShop) {
    store->SetInt("Initialized", 1);
    store->SetInt("points", 6);
    Open("MainMenu");
    EXPECT_EQ(Text("pointsBadge/txtPoints"), "6");
    Press("pointsBadge/btnShop");
    EXPECT_TRUE(Visible("shopPanel"));
}

// The badge follows the balance: the first visit's 15 points show as they are granted, and a
// reward paid on the menu shows a second after it is paid.
TEST_F(MainMenu, ThePointsBadgeFollowsTheBalance) {
    Open("MainMenu");
    // With no balance stored yet the badge shows the default of 3; the grant then sets 15 rather
    // than adding to it.
    EXPECT_EQ(Text("pointsBadge/txtPoints"), "3");
    Seconds(1.0);
    Frames(1);
    EXPECT_EQ(Text("pointsBadge/txtPoints"), "15");
    AdManager::Instance.Get()->OnRewardedFinished(true);
    // Waits just past the one-second delay. The reward adds 2 to the 15 granted, giving 17 both in
    // the store and on the badge.
    Seconds(1.1);
    EXPECT_EQ(store->GetInt("points"), 17);
    EXPECT_EQ(Text("pointsBadge/txtPoints"), "17");
}

}  // namespace
}  // namespace corvain::testing
