#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ads/ad_manager.hpp"
#include "caseplay/gameplay_controller.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// What a full-screen test ad does with the player's input, over the screens below it.
class FullScreenAdInput : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        store->SetInt("Episode 201 unlock", 1);
        store->SetInt("Initialized", 1);
        store->SetInt("points", 3);  // 7 or fewer: the rewarded video is preloaded
    }
    // Opens a screen and waits until its ads have loaded (made 2 s after the service starts).
    void OpenLoaded(const std::string& scene) {
        if (scene.starts_with("Episode")) {
            OpenCase(200 + std::stoi(scene.substr(7)));
        } else {
            Open(scene);
        }
        Seconds(2.7);
    }
    void ShowAd(bool rewarded) {
        AdManager& ads = *AdManager::Instance.Get();
        rewarded ? ads.ShowRewarded() : ads.ShowInterstitial();
        Seconds(0.1);
        Frames(1);
        ASSERT_EQ(Shown(), rewarded ? "rewarded" : "interstitial");
    }
    std::string Shown() {
        if (!game->Ads().ShowingAd()) return "none";
        return game->Ads().ShowingRewarded() ? "rewarded" : "interstitial";
    }
    void BackKey() {
        world().GetInput().PressBackKey();
        Frames(1);
    }
    // The pointer goes down or up at a reference-canvas point, seen by the next frame.
    void Pointer(engine::Vec2 canvas, bool down) {
        world().GetInput().SetPointer(world().CanvasToScreen({canvas, canvas}).min, down);
    }
    engine::Vec2 CentreOf(const std::string& name) { return Find(name)->WorldRect().Center(); }
    int Page() { return GameplayController::instance.Get()->currentTextNumber; }
};

struct BackUnderAd {
    const char* name;
    bool rewarded;
    double shownFor;    // seconds the ad has been up when the key goes down
    const char* after;  // the ad on screen after the key
    int points;         // the balance once any reward is in
};

void PrintTo(const BackUnderAd& c, std::ostream* os) { *os << c.name; }

class BackKeyUnderAd : public FullScreenAdInput, public ::testing::WithParamInterface<BackUnderAd> {};

// The back key belongs to the ad on top: it closes the ad where the ad allows it and never
// reaches the case screen below, which would otherwise open the episode list.
TEST_P(BackKeyUnderAd, ClosesTheAdWhereItAllowsAndNeverReachesTheScreenBelow) {
    const BackUnderAd& c = GetParam();
    OpenLoaded("Episode3");
    ShowAd(c.rewarded);
    Seconds(c.shownFor);
    BackKey();
    Frames(1);
    EXPECT_EQ(Shown(), c.after);
    EXPECT_EQ(world().ActiveSceneName(), "Episode3");
    Seconds(1.2);
    EXPECT_EQ(store->GetInt("points"), c.points);
    EXPECT_FALSE(Logged("load scene LevelMenu"));
    if (Shown() != "none") return;
    BackKey();  // with the ad gone the key is the screen's again
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackKeyUnderAd,
    ::testing::Values(BackUnderAd{"interstitial_before_its_close_control", false, 0.5, "interstitial", 3},
                      BackUnderAd{"interstitial_with_its_close_control", false, 1.1, "none", 3},
                      BackUnderAd{"rewarded_skipped_before_its_reward", true, 2.0, "none", 3},
                      BackUnderAd{"rewarded_closed_after_its_reward", true, 5.2, "none", 5}),
    [](const auto& row) { return std::string(row.param.name); });

// On the episode list and the main menu the key under an ad neither leaves the list nor asks
// to quit.
TEST_F(FullScreenAdInput, OnTheListAndTheMenuTheBackKeyUnderAnAdStaysWithTheAd) {
    for (const char* scene : {"LevelMenu", "MainMenu"}) {
        OpenLoaded(scene);
        ShowAd(true);
        BackKey();
        Frames(1);
        EXPECT_EQ(Shown(), "none") << scene;
        EXPECT_EQ(world().ActiveSceneName(), scene);
        EXPECT_FALSE(Visible("quitPanel")) << scene;
    }
}

// A press under way when an ad comes up acts on nothing: not on the control it began on, even
// when released there after the ad has gone, and not on the ad's own controls.
TEST_F(FullScreenAdInput, APressUnderWayWhenAnAdComesUpActsOnNothing) {
    OpenLoaded("Episode3");
    const engine::Vec2 next = CentreOf("btnNext");
    Pointer(next, true);
    Frames(1);
    ShowAd(false);
    EXPECT_EQ(world().PressedControl(), nullptr) << "the control is no longer held";
    Pointer(next, false);
    Frames(1);
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Shown(), "interstitial");
    Seconds(1.1);
    ASSERT_TRUE(game->Ads().PressClose());
    Frames(2);

    // Down on next, a rewarded video comes up and is skipped with the back key, up on next.
    Pointer(next, true);
    Frames(1);
    ShowAd(true);
    BackKey();
    Frames(1);
    ASSERT_EQ(Shown(), "none");
    Pointer(next, false);
    Frames(1);
    EXPECT_EQ(Page(), 0) << "the press began before the ad";

    // Down where the rewarded video's skip control comes up, up on it: the video plays on.
    Seconds(0.6);  // a fresh rewarded video loads
    engine::Vec2 skip{860, 1800};
    Pointer(skip, true);
    Frames(1);
    ShowAd(true);
    Seconds(0.3);
    Pointer(skip, false);
    Frames(1);
    EXPECT_EQ(Shown(), "rewarded");

    // A press begun while the ad is up is an ordinary press.
    Press("btnSkipAd");
    Frames(1);
    EXPECT_EQ(Shown(), "none");
    TapAt(next.x, next.y);
    EXPECT_EQ(Page(), 1);
}

}  // namespace
}  // namespace corvain::testing
