/*
 * Checks how native ads travel from a request to a view. A finished load sets the placement's
 * loaded flag on the engine, and an active view that finds it fills its panel with the ad. The
 * tests build views with AddView, request through AdManager and wait one load with Arrive. They
 * compare headlines to tell one ad from the next, and read the flags to see whether an ad was
 * taken or still waits.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_manager.hpp"
#include "ads/base_ad_manager.hpp"
#include "ads/game_native_ad.hpp"
#include "ads/native_ad_level_menu.hpp"
#include "ads/native_back_button.hpp"
#include "ads/native_centre_button.hpp"
#include "scenes/native_ad_views.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

class NativeAds : public GameFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the store is used right after it, and the episode is
        // unlocked before the menu opens.
        GameFixture::SetUp();
        store->SetInt("Episode 201 unlock", 1);
        Open("MainMenu");
    }
    BaseAdManager& Engine() { return *BaseAdManager::Instance.Get(); }
    template <class View>
    View* AddView(const std::string& name, bool active = true) {
        engine::Object* o = world().CreateObject(name, world().FirstCanvas());
        auto* view = o->AddComponent<View>();
        scenes::BuildNativeView(*o, *view, [] {});
        // Hidden last, when the component is added and its parts are built, so an inactive view
        // has already logged its start.
        o->SetActive(active);
        return view;
    }
    static bool ShowsAd(const NativePlacementView& v) { return v.adNativePanel->ActiveSelf(); }
    static bool ShowsPexmoor(const NativePlacementView& v) { return v.pexmoorButton->ActiveSelf(); }
    // Slightly longer than the simulated load of 0.5 s.
    void Arrive() { Seconds(0.6); }  // one simulated load
};

TEST_F(NativeAds, ALevelMenuAdThatArrivesBeforeItsViewWaitsForTheFirstViewShown) {
    AdManager::Instance->RequestNativeAdLevelMenu();
    EXPECT_TRUE(Logged("native ad request"));
    Arrive();
    EXPECT_TRUE(Logged("native LevelMenu ad handler loaded"));
    // With no view to take it, the ad stays behind the flag.
    EXPECT_TRUE(Engine().nativeLevelMenuLoaded);
    auto* view = AddView<NativeAdLevelMenu>("tileAd", false);
    EXPECT_TRUE(Logged("start native ad request"));
    Frames(2);
    EXPECT_TRUE(Engine().nativeLevelMenuLoaded) << "a hidden view does not poll";
    view->GetObject().SetActive(true);
    // A single active frame is enough for the view to take the waiting ad and clear the flag.
    Frames(1);
    EXPECT_FALSE(Engine().nativeLevelMenuLoaded);
    EXPECT_EQ(CountLogged("start nativeLevelMenuLoaded ad request"), 1);
    EXPECT_TRUE(ShowsAd(*view));
    EXPECT_FALSE(ShowsPexmoor(*view));
    EXPECT_TRUE(view->adChoices->GetObject().ActiveSelf());
    // Searching backwards from position 0 makes this a test of the beginning alone; the rest of
    // the headline differs between ads.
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
    // Unequal booleans mean that exactly one view shows an ad. Which one is left open, so the next
    // line picks the headline from whichever it was.
    EXPECT_NE(ShowsAd(*first), ShowsAd(*second)) << "one view took the ad";
    std::string firstHeadline = ShowsAd(*first) ? first->adHeadline->text : second->adHeadline->text;
    Arrive();  // the taker asked for the next one at once
    EXPECT_TRUE(ShowsAd(*first));
    EXPECT_TRUE(ShowsAd(*second));
    EXPECT_NE(first->adHeadline->text, second->adHeadline->text);
    Arrive();  // the second view asked again; that ad waits, nobody takes it twice
    EXPECT_TRUE(Engine().nativeLevelMenuLoaded);
    // Three ads have arrived but two were taken, one by each view; the third still waits behind
    // its flag.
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
    AdManager::Instance->RequestNativeAdBackButton();
    Arrive();
    // The view no longer takes ads after its first, so the headline stays and the flag below
    // remains set for a later view.
    EXPECT_EQ(view->adHeadline->text, headline);
    EXPECT_TRUE(Engine().nativeBackLoaded);
}

TEST_F(NativeAds, TheCentreViewKeepsItsCrossPromotionButtonAndAFailedLoadLeavesItAlone) {
    // Makes the first load fail, to show that a failure leaves the panel hidden and the button
    // visible.
    game->Ads().Config().failingUnits = {"corvain-native-placement"};
    auto* view = AddView<NativeCentreButton>("centreAd");
    AdManager::Instance->RequestNativeAdCentreButton();
    EXPECT_FALSE(Logged("native ad request")) << "the centre request writes nothing";
    Arrive();
    EXPECT_TRUE(Logged("native ad handler failed to load"));
    EXPECT_FALSE(ShowsAd(*view));
    EXPECT_TRUE(ShowsPexmoor(*view));
    // Cleared before the second request, so the same view can still be filled after a failed load.
    game->Ads().Config().failingUnits.clear();
    AdManager::Instance->RequestNativeAdCentreButton();
    Arrive();
    EXPECT_TRUE(Logged("start nativeCentreLoaded ad request"));
    EXPECT_TRUE(ShowsAd(*view));
    // Unlike the level menu view, which hides this button when its ad appears.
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
    AdManager::Instance->RequestNativeAd();
    Arrive();
    // A new headline on the same view, with the flag cleared again, shows that this placement goes
    // on taking ads where the back view stops after one.
    EXPECT_NE(view->adHeadline->text, headline);
    EXPECT_FALSE(Engine().nativeLoaded);
}

TEST_F(NativeAds, TheCaseScreenShowsItsBackAdInTheMovementBar) {
    store->SetInt("points", 5);
    OpenCase(201);
    // No request is made in this test: opening the case starts the load, and this waits for it.
    Arrive();
    EXPECT_TRUE(Visible("nativeBack/adNativePanel"));
    // The button gives way to the ad panel once the ad is in.
    EXPECT_FALSE(Visible("nativeBack/btnPexmoor"));
}

}  // namespace
}  // namespace corvain::testing
