/*
 * Drives the rate prompt and the settings panel in a running game world and checks what shows,
 * sounds, is stored or is opened on the device. A test sets store values, opens a scene, presses
 * controls by name, and lets frames or seconds pass where the effect needs them. Values go into
 * the store before the scene or control that reads them. Where a prompt leads next depends on the
 * stored level, the points balance and the control pressed, so the rate tests vary these against
 * one shared starting state.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/main_menu_controller.hpp"
#include "menus/rate_controller.hpp"
#include "menus/settings.hpp"
#include "points/popup_panels.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// The stored level 216 belongs to scene Episode16 (216 - 200 = 16), which is the name the tests
// below expect when the prompt goes on to the case.
class RatePrompt : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        store->SetInt("Episode 201 unlock", 1);
        store->SetInt("Number of levels", 400);
        store->SetInt("Current Level", 216);
    }
    // Looked up anew on every call, so after a reload the helpers read the controller of the scene
    // then open. A scene that holds one must be open first.
    RateController& Rate() { return *world().FindAnyComponent<RateController>(); }
    bool Played(const std::string& clip) {
        for (auto& p : Audio().History())
            if (p.clip == clip) return true;
        return false;
    }
    // A star counts as filled when it shows the controller's rate picture, so the result runs from
    // 0 to 5 and says how many are filled, not which.
    int Filled() {
        int n = 0;
        for (engine::Image* star : {Rate().rate1, Rate().rate2, Rate().rate3, Rate().rate4, Rate().rate5})
            n += star->picture == Rate().rate ? 1 : 0;
        return n;
    }
};

struct StarCase {
    int stars;
    int points;
    bool rateUsShown;
    const char* sound;
    const char* sceneAfterHalfASecond;  // "warning": the warning instead
};
class Stars : public RatePrompt, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, FillUpToThePressedStarThenCloseOrOfferTheStorePage) {
    const StarCase& c = GetParam();
    store->SetInt("points", c.points);
    Open("Rate");
    // Drops what was played while the scene opened, so that Played() can only find sounds from the
    // press onwards.
    Audio().ClearHistory();
    Press(std::to_string(c.stars));
    EXPECT_TRUE(Logged("rateNumber" + std::to_string(c.stars)));
    EXPECT_EQ(Filled(), c.stars);
    EXPECT_EQ(Visible("rateButton"), c.rateUsShown);
    // The two waits straddle the half second: at 0.45 s the prompt must still be open, and at 0.55
    // s the delayed step is due.
    Seconds(0.45);
    EXPECT_EQ(world().ActiveSceneName(), "Rate") << "nothing closes before half a second";
    Seconds(0.1);
    Frames(1);
    EXPECT_TRUE(Played(c.sound));
    // No scene has this name in the table's sense: the row expects the prompt to stay open with
    // the warning panel over it.
    if (std::string(c.sceneAfterHalfASecond) == "warning") {
        EXPECT_EQ(world().ActiveSceneName(), "Rate");
        EXPECT_TRUE(Visible("warningPanel"));
    } else {
        EXPECT_EQ(world().ActiveSceneName(), c.sceneAfterHalfASecond);
    }
}
// Up to three stars the prompt closes by itself, to the case with 3 points or to the warning with
// 0. From four stars it stays open and offers the rate button, and only five stars bring the clap.
INSTANTIATE_TEST_SUITE_P(RatePrompt, Stars,
                         ::testing::Values(StarCase{1, 3, false, "audio/wrongSound.wav", "Episode16"},
                                           StarCase{3, 3, false, "audio/wrongSound.wav", "Episode16"},
                                           StarCase{3, 0, false, "audio/wrongSound.wav", "warning"},
                                           StarCase{4, 3, true, "audio/wrongSound.wav", "Rate"},
                                           StarCase{5, 3, true, "audio/clapSound.wav", "Rate"}));

TEST_F(RatePrompt, AControlNamedOtherThanAStarRatesNothing) {
    Open("Rate");
    Press("5");
    Press("btnTryAgain");  // selects a control that is not a star, then reloads
    // Called directly while btnTryAgain is the last control pressed. Its name gives no star
    // number, so 0 is logged and the five stars from the press before do not count.
    Rate().Rate();
    EXPECT_TRUE(Logged("rateNumber0"));
    EXPECT_EQ(Filled(), 0);
}

// Starting over is offered once there is a rating to start over from, and a second, lower
// choice leaves the stars filled up to it.
TEST_F(RatePrompt, RateAgainComesWithARatingAndStarsFillUpToTheLastChoice) {
    Open("Rate");
    EXPECT_FALSE(Visible("btnTryAgain"));
    EXPECT_EQ(Filled(), 0);
    Press("5");
    EXPECT_TRUE(Visible("btnTryAgain"));
    EXPECT_EQ(Filled(), 5);
    Press("4");
    EXPECT_EQ(Filled(), 4);
    // Filled() only shows that one star lost the rate picture; this pins down that it is the fifth
    // and that it went back to noRate.
    EXPECT_EQ(Rate().rate5->picture, Rate().noRate);
    Press("btnTryAgain");
    // The reload needs a frame to take effect; after it Filled() reads the stars of the newly
    // loaded scene.
    Frames(1);
    EXPECT_EQ(Filled(), 0);
    EXPECT_FALSE(Visible("btnTryAgain"));
}

TEST_F(RatePrompt, RateUsAtNoBalanceStoresRatedOpensTheStorePageAndThenWarns) {
    store->SetInt("points", 0);
    Open("Rate");
    Press("5");
    Press("btnRateUs");
    EXPECT_EQ(store->GetInt("Rated"), 1);
    EXPECT_EQ(game->Device().opened.back(),
              "https://play.google.com/store/apps/details?id=" + game->Device().packageId);
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Rate");
    EXPECT_TRUE(Visible("warningPanel"));
}

TEST_F(RatePrompt, RateUsWithPointsGoesOnToTheCurrentCase) {
    store->SetInt("points", 2);
    Open("Rate");
    Press("4");
    Press("btnRateUs");
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Episode16");
}

// Past the last case no case scene exists: both ways back open the list.
TEST_F(RatePrompt, PastTheLastCaseContinueAndBackOpenTheList) {
    // One above the 400 levels set in SetUp, the smallest number that is past the end.
    store->SetInt("Current Level", 401);
    for (const char* control : {"btnClose", "btnBack"}) {
        // Opened again for each control, since the press before has already left for the list.
        Open("Rate");
        Press(control);
        Frames(1);
        EXPECT_EQ(world().ActiveSceneName(), "LevelMenu") << control;
    }
}

TEST_F(RatePrompt, TheBackControlIgnoresTheBalanceAndTryAgainReloads) {
    // With this balance the rate button ends in the warning, so reaching Episode16 below shows
    // that the back control does not look at the points.
    store->SetInt("points", 0);
    Open("Rate");
    Press("4");
    Press("btnTryAgain");
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Rate");
    Press("btnBack");
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Episode16");
}

TEST_F(RatePrompt, ThePopUpOverACaseScreenRatesTheSameWay) {
    store->SetInt("points", 3);
    OpenCase(215);
    PopupPanels::Instance->OpenRatePanel();
    Frames(1);
    // Changed after the screen for 215 is open, so ending in Episode16 shows that the way on
    // follows the stored level and not the screen underneath.
    store->SetInt("Current Level", 216);
    Press("ratePanel/4");
    EXPECT_TRUE(Visible("ratePanel/rateButton"));
    Press("ratePanel/btnRateUs");
    Frames(1);
    EXPECT_EQ(store->GetInt("Rated"), 1);
    EXPECT_EQ(world().ActiveSceneName(), "Episode16");
}

TEST_F(RatePrompt, OpenRatePanelShowsTheRateUsGroupAfterAFifthOfASecond) {
    Open("Rate");
    Rate().StartSequence(Rate().OpenRatePanel());
    // Checks at 0.15 s and 0.25 s lie on either side of the 0.2 s delay.
    Seconds(0.15);
    EXPECT_FALSE(Visible("rateButton"));
    Seconds(0.1);
    EXPECT_TRUE(Visible("rateButton"));
}

class SettingsPanel : public GameFixture {};

TEST_F(SettingsPanel, OpensThePrivacyAndSupportPagesAndOnTheListOnlyHidesWhenClosed) {
    store->SetInt("Number of levels", 400);
    Open("LevelMenu");
    Press("btnSettings");
    ASSERT_TRUE(Visible("settingsPanel"));
    Press("settingsPanel/btnPrivacy");
    Press("settingsPanel/btnSupport");
    Settings* settings = world().FindAnyComponent<Settings>();
    const auto& opened = game->Device().opened;
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], settings->privacyPolicyURL);
    EXPECT_EQ(opened[1], settings->supportURL);
    // No main menu exists on the list screen, so closing the panel has no menu to return to and
    // the scene must stay LevelMenu.
    EXPECT_FALSE(MainMenuController::Instance);
    Press("settingsPanel/btnClose");
    EXPECT_FALSE(Visible("settingsPanel"));
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
}

TEST_F(SettingsPanel, TheTogglesFlipTheirSwitchesAndShowWhereTheyStand) {
    Open("LevelMenu");
    Press("btnSettings");
    struct Row {
        const char* button;
        const char* key;
    };
    // The stored number runs against the key's name: 0 means on and 1 means off. Each row starts
    // on, so the first press stores 1 and shows txtOff, and the second stores 0 again.
    for (Row row : {Row{"btnSound", "isSoundEnabled"}, Row{"btnMusic", "isMusicEnabled"},
                    Row{"btnNotification", "isNotificationEnabled"}}) {
        std::string path = std::string("settingsPanel/") + row.button;
        EXPECT_TRUE(Visible(path + "/txtOn")) << row.button;
        Press(path);
        EXPECT_EQ(store->GetInt(row.key), 1) << row.button;
        EXPECT_TRUE(Visible(path + "/txtOff")) << row.button;
        EXPECT_FALSE(Visible(path + "/txtOn")) << row.button;
        Press(path);
        EXPECT_EQ(store->GetInt(row.key), 0) << row.button;
    }
}

}  // namespace
}  // namespace corvain::testing
