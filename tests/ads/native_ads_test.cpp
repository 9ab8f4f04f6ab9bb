/*
 * Follows native ads from the request to the placement view that displays them. A request through
 * AdManager starts a simulated load, whose arrival sets a loaded flag on BaseAdManager; an active
 * view polls that flag each frame, clears it when it takes the ad and fills in its own texts. Most
 * tests put views on the main menu's canvas and step through request, arrival and frame by hand.
 * The last three use the built screens to check the slots, the taps and the layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_manager.hpp"
#include "ads/base_ad_manager.hpp"
#include "ads/game_native_ad.hpp"
#include "ads/native_ad_level_menu.hpp"
#include "ads/native_back_button.hpp"
#include "ads/native_centre_button.hpp"
#include "caseplay/gameplay_controller.hpp"
#include "scenes/native_ad_views.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

class NativeAds : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        store->SetInt("Episode 201 unlock", 1);
        Open("MainMenu");
    }
    BaseAdManager& Engine() { return *BaseAdManager::Instance.Get(); }
    // Adds a view of the given type to the menu's canvas with a callback that does nothing. The
    // object is hidden only after the view is built, and no frame runs in between, so a view added
    // inactive has not polled for an ad yet.
    template <class View>
    View* AddView(const std::string& name, bool active = true) {
        engine::Object* o = world().CreateObject(name, world().FirstCanvas());
        auto* view = o->AddComponent<View>();
        scenes::BuildNativeView(*o, *view, [] {});
        o->SetActive(active);
        return view;
    }
    // An ad is on display when the view's adNativePanel is active. The button checked below
    // normally gives way to it, but the centre view keeps both.
    static bool ShowsAd(const NativePlacementView& v) { return v.adNativePanel->ActiveSelf(); }
    static bool ShowsPexmoor(const NativePlacementView& v) { return v.pexmoorButton->ActiveSelf(); }
    void Arrive() { Seconds(0.6); }  // one simulated load
};

TEST_F(NativeAds, ALevelMenuAdThatArrivesBeforeItsViewWaitsForTheFirstViewShown) {
    AdManager::Instance->RequestNativeAdLevelMenu();
    EXPECT_TRUE(Logged("native ad request"));
    Arrive();
    EXPECT_TRUE(Logged("native LevelMenu ad handler loaded"));
    EXPECT_TRUE(Engine().nativeLevelMenuLoaded);
    auto* view = AddView<NativeAdLevelMenu>("tileAd", false);
    EXPECT_TRUE(Logged("start native ad request"));
    Frames(2);
    EXPECT_TRUE(Engine().nativeLevelMenuLoaded) << "a hidden view does not poll";
    // Showing the view is all it takes: on the next frame it polls, finds the waiting ad and
    // clears the flag, without a new request from the test.
    view->GetObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(Engine().nativeLevelMenuLoaded);
    EXPECT_EQ(CountLogged("start nativeLevelMenuLoaded ad request"), 1);
    EXPECT_TRUE(ShowsAd(*view));
    EXPECT_FALSE(ShowsPexmoor(*view));
    EXPECT_TRUE(view->adChoices->GetObject().ActiveSelf());
    EXPECT_EQ(view->adHeadline->text.rfind("Test Ad", 0), 0u) << view->adHeadline->text;
    EXPECT_EQ(view->adCallToAction->text, "Install (test)");
    EXPECT_EQ(view->adAdvertiser->text, "Sponsored") << "the placement keeps its scene text";
    EXPECT_EQ(view->adIcon->picture, "ads/test-icon.png");
}

TEST_F(NativeAds, TwoLevelMenuViewsFillOneAfterAnotherAsTheFollowUpAdArrives) {
    auto* first = AddView<NativeAdLevelMenu>("tileAd1");
    auto* second = AddView<NativeAdLevelMenu>("tileAd2");
    AdManager::Instance->RequestNativeAdLevelMenu();
    Arrive();
    // Which of the two views polls first is left open, so the check only demands that exactly one
    // of them has the ad.
    EXPECT_NE(ShowsAd(*first), ShowsAd(*second)) << "one view took the ad";
    std::string firstHeadline = ShowsAd(*first) ? first->adHeadline->text : second->adHeadline->text;
    Arrive();  // the taker asked for the next one at once
    EXPECT_TRUE(ShowsAd(*first));
    EXPECT_TRUE(ShowsAd(*second));
    EXPECT_NE(first->adHeadline->text, second->adHeadline->text);
    // Three ads have arrived by now and two were taken. Both views are filled, so the third leaves
    // the flag set and the count of takings stays at 2.
    Arrive();  // the second view asked again; that ad waits, nobody takes it twice
    EXPECT_TRUE(Engine().nativeLevelMenuLoaded);
    EXPECT_EQ(CountLogged("start nativeLevelMenuLoaded ad request"), 2);
}

TEST_F(NativeAds, ABackViewShowsOneAdInItsLifeAndALaterOneWaitsForANewView) {
    auto* view = AddView<NativeBackButton>("backAd");
    EXPECT_TRUE(Logged("start native back ad request"));
    AdManager::Instance->RequestNativeAdBackButton();
    Arrive();
    ASSERT_TRUE(ShowsAd(*view));
    std::string headline = view->adHeadline->text;
    EXPECT_TRUE(Logged("start nativeNextLoaded ad request"));
    // A second ad arrives for a view that has already had its one. The headline must stay the same
    // and nativeBackLoaded must stay set, ready for a view made later.
    AdManager::Instance->RequestNativeAdBackButton();
    Arrive();
    EXPECT_EQ(view->adHeadline->text, headline);
    EXPECT_TRUE(Engine().nativeBackLoaded);
}

TEST_F(NativeAds, TheCentreViewKeepsItsCrossPromotionButtonAndAFailedLoadLeavesItAlone) {
    // Set before the request, so the first load fails and the view must stay as it was built.
    // Clearing the list further down lets the second request succeed on the same view.
    game->Ads().Config().failingUnits = {"corvain-native-placement"};
    auto* view = AddView<NativeCentreButton>("centreAd");
    AdManager::Instance->RequestNativeAdCentreButton();
    EXPECT_FALSE(Logged("native ad request")) << "the centre request writes nothing";
    Arrive();
    EXPECT_TRUE(Logged("native ad handler failed to load"));
    EXPECT_FALSE(ShowsAd(*view));
    EXPECT_TRUE(ShowsPexmoor(*view));
    game->Ads().Config().failingUnits.clear();
    AdManager::Instance->RequestNativeAdCentreButton();
    Arrive();
    EXPECT_TRUE(Logged("start nativeCentreLoaded ad request"));
    EXPECT_TRUE(ShowsAd(*view));
    EXPECT_TRUE(ShowsPexmoor(*view)) << "left as the scene set it";
}

TEST_F(NativeAds, TheGeneralViewWritesTheAdvertiserAndTakesEveryNewAd) {
    auto* view = AddView<GameNativeAd>("generalAd");
    AdManager::Instance->RequestNativeAd();
    Arrive();
    EXPECT_TRUE(Logged("native ad handler loaded"));
    ASSERT_TRUE(ShowsAd(*view));
    EXPECT_EQ(view->adAdvertiser->text, "Test advertiser");
    std::string headline = view->adHeadline->text;
    // Unlike the back view, this one goes on polling after its first ad, so the new ad replaces
    // the headline and the flag is cleared again.
    AdManager::Instance->RequestNativeAd();
    Arrive();
    EXPECT_NE(view->adHeadline->text, headline);
    EXPECT_FALSE(Engine().nativeLoaded);
}

TEST_F(NativeAds, TheCaseScreenShowsItsBackAdInTheMovementBar) {
    store->SetInt("points", 5);
    OpenCase(201);
    Arrive();
    EXPECT_TRUE(Visible("nativeBack/adNativePanel"));
    EXPECT_FALSE(Visible("nativeBack/btnPexmoor"));
}

// Taps through the pages: the next slot comes up where next was, and a second tap at the
// player's pace does not land on its cross-promotion button; a deliberate tap later does.
TEST_F(NativeAds, ARepeatedNextTapDoesNotLandOnTheSlotThatTookNextsPlace) {
    game->Ads().Config().failingUnits.insert(Engine().idNextButtonNative);  // the slot keeps its button
    OpenCase(202);
    GameplayController* game202 = GameplayController::instance.Get();
    ASSERT_NE(game202, nullptr);
    while (game202->currentTextNumber < game202->textCount - 2) Press("btnNext");
    // Measured while next is still on screen, because the tap below turns to the page where the
    // slot takes its place. The later taps reuse this point.
    const engine::Vec2 next = Find("btnNext")->WorldRect().Center();
    Seconds(0.2);
    TapAt(next.x, next.y);
    ASSERT_TRUE(Visible("nativeNext"));
    const std::vector<std::string> before = game->Device().opened;
    const double shownAt = world().RealTime();
    const engine::Vec2 at = world().CanvasToScreen({next, next}).min;
    // Both delays count from the moment the slot appeared, not from one another. Press and release
    // go into separate frames so that the game sees a complete tap.
    for (double after : {0.15, 0.3}) {
        SCOPED_TRACE(after);
        while (world().RealTime() < shownAt + after) Frames(1);
        world().GetInput().SetPointer(at, true);
        Frames(1);
        world().GetInput().SetPointer(at, false);
        Frames(1);
    }
    EXPECT_EQ(game->Device().opened, before) << "taps at the player's pace open nothing";
    while (world().RealTime() < shownAt + 0.5) Frames(1);
    TapAt(next.x, next.y);
    EXPECT_GT(game->Device().opened.size(), before.size()) << "a deliberate tap still opens it";
}

// The ad's texts and its icon never overlap, in the list's tiles and in the three slots of the
// case screen's movement bar, whatever their widths.
TEST_F(NativeAds, TheAdsTextsAndIconLieApartInEveryPlacement) {
    for (const char* scene : {"Episode1", "LevelMenu"}) {
        SCOPED_TRACE(scene);
        if (std::string(scene) == "LevelMenu") {
            Open("LevelMenu");
        } else {
            OpenCase(201);
        }
        // Walks the whole object tree with a stack of its own, since a screen holds several panels
        // of the same name and a search by name would not collect them all.
        std::vector<engine::Object*> panels, stack(world().Roots());
        while (!stack.empty()) {
            engine::Object* o = stack.back();
            stack.pop_back();
            if (o->Name() == "adNativePanel") panels.push_back(o);
            for (std::size_t c = 0; c < o->ChildCount(); ++c) stack.push_back(o->Child(c));
        }
        // The minimum count keeps the test from passing on a screen where no panel was found: one
        // for the list, three for the case screen's slots.
        ASSERT_GE(panels.size(), std::string(scene) == "LevelMenu" ? 1u : 3u);
        for (engine::Object* panel : panels) {
            std::vector<engine::Object*> parts;
            for (const char* name : {"adIcon", "adHeadline", "adCallToAction", "adAdvertiser"})
                parts.push_back(panel->FindChild(name));
            for (std::size_t a = 0; a < parts.size(); ++a) {
                ASSERT_NE(parts[a], nullptr);
                engine::Rect ra = parts[a]->WorldRect();
                EXPECT_TRUE(panel->WorldRect().Contains(ra.min) && panel->WorldRect().Contains(ra.max))
                    << parts[a]->Name() << " inside its panel";
                // Starting at a + 1 compares each pair once, six pairs for four parts. Two parts
                // lie apart when one ends before the other begins on either axis; touching edges
                // are allowed.
                for (std::size_t b = a + 1; b < parts.size(); ++b) {
                    engine::Rect rb = parts[b]->WorldRect();
                    bool apart = ra.max.x <= rb.min.x || rb.max.x <= ra.min.x || ra.max.y <= rb.min.y ||
                                 rb.max.y <= ra.min.y;
                    EXPECT_TRUE(apart) << parts[a]->Name() << " and " << parts[b]->Name() << " of "
                                       << panel->Parent()->Name();
                }
            }
        }
    }
}

}  // namespace
}  // namespace corvain::testing
