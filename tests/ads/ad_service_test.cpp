/*
 * Runs the ad service inside a booted game against a simulated ad network and checks start-up,
 * interstitial pacing, the ad at quit, the rewarded payout and the banner's place. A test writes
 * the stored state first and opens a screen second, because the service starts with the screen and
 * reads the stored balance then. After that it lets game time pass, asks for an ad and reads the
 * outcome from the network, the log, the store or the world. BaseAdManager::lastAdsTime is the
 * pacing clock, compared before and after a show where a request must leave it alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "ads/ad_manager.hpp"
#include "ads/base_ad_manager.hpp"
#include "caseplay/gameplay_controller.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// The ad service on the boot screen's services, over the simulated network (0.5 s loads).
class AdService : public GameFixture {
protected:
    void StartOnMenu() {
        store->SetInt("Episode 201 unlock", 1);
        store->SetInt("Initialized", 1);  // a returning player: the menu grants no first-visit points
        Open("MainMenu");                 // brings the services; the ad service starts on this frame
        started = world().GameTime();
    }
    // Waits until the ad objects exist and have loaded (they are made 2 s after the start).
    void UntilLoaded() { Seconds(2.0 - (world().GameTime() - started) + 0.6); }
    AdManager& Ads() { return *AdManager::Instance.Get(); }
    BaseAdManager& Engine() { return *BaseAdManager::Instance.Get(); }
    // The network belongs to the game, so a test can configure it before a screen is open. Ads()
    // and Engine() dereference the singletons and need the services running first.
    platform::SimulatedAdNetwork& Network() { return game->Ads(); }
    // What the player sees: the full-screen test ad on top, else nothing.
    std::string Shown() {
        const void* ad = Network().ShowingAd();
        if (!ad) return "none";
        if (Network().ShowingRewarded()) return "rewarded";
        // The network hands out the ad on top only as an address, so the exit ad is recognised by
        // comparing it with the object the engine holds. A full-screen ad that is neither rewarded
        // nor that object counts as the interstitial.
        return ad == static_cast<const void*>(Engine().interstitialVideo.get()) ? "exit" : "interstitial";
    }
    // Asks without the pacing check, then gives the ad 0.1 s and a frame to come up. It does not
    // assert that one did, since a test also calls it with nothing loaded.
    void ShowInterstitialNow() {
        Ads().ShowInterstitial();
        Seconds(0.1);
        Frames(1);
    }
    // Waits out the time before the close control works, then presses it. A failed ASSERT leaves
    // only this helper, not the calling test. The wait also counts towards the pacing interval.
    void CloseAd() {
        Seconds(SimulatedClose());
        ASSERT_TRUE(Network().PressClose());
        Frames(1);
    }
    static double SimulatedClose() { return platform::SimulatedAdNetwork::kInterstitialCloseAfter; }

    // Game time when StartOnMenu had the menu open. UntilLoaded waits for what is left of the 2 s
    // plus 0.6 s for the load: 2.6 s right after the start, 1.6 s if one second has already
    // passed. StartOnMenu must therefore run before UntilLoaded.
    double started = 0;
};

// The checks fall at about 0.9, 1.1, 2.1 and 2.7 s after the start: nothing yet, network
// initialised, ad objects made but still loading, and loads finished, since objects made at 2 s
// need 0.5 s more.
TEST_F(AdService, StartsUpInTwoStepsOfOneSecondAndLoadsEveryAd) {
    StartOnMenu();
    Seconds(0.9);
    EXPECT_EQ(Network().Initialisations(), 0);
    Seconds(0.2);
    EXPECT_EQ(Network().Initialisations(), 1);
    EXPECT_FALSE(Engine().interstitial);
    Seconds(1.0);
    EXPECT_TRUE(Engine().interstitial);
    EXPECT_TRUE(Engine().bannerView);
    EXPECT_FALSE(Ads().isInterstitialAvailable()) << "still loading";
    Seconds(0.6);
    EXPECT_TRUE(Ads().isInterstitialAvailable());
    EXPECT_TRUE(Ads().isRewardedAvailable()) << "3 points at most 7: preloaded";
    EXPECT_TRUE(Logged("HandleAdLoaded event received"));
    EXPECT_TRUE(Logged("Ad Height: 162, width: 1080"));
    EXPECT_FALSE(Network().BannerShown()) << "hidden until a screen asks";
    Ads().ShowBanner();
    EXPECT_TRUE(Network().BannerShown());
    Ads().HideBanner();
    EXPECT_FALSE(Network().BannerShown());
}

TEST_F(AdService, PacingCountsSixtySecondsFromTheStartThenFromTheLastShownInterstitial) {
    StartOnMenu();
    Seconds(59);
    EXPECT_FALSE(Engine().IsInterstitialReadyToShow()) << "59 s after the start";
    Seconds(1);
    EXPECT_TRUE(Engine().IsInterstitialReadyToShow()) << "60 s counts as ready";
    ShowInterstitialNow();
    EXPECT_EQ(Shown(), "interstitial");
    EXPECT_FALSE(Engine().IsInterstitialReadyToShow());
    CloseAd();
    EXPECT_TRUE(Logged("admob interstitial requested")) << "the next one loads at once";
    Seconds(0.6);
    // The unpaced callers (the case-solved panel, the next case) do not wait for the interval.
    ShowInterstitialNow();
    EXPECT_EQ(Shown(), "interstitial");
    CloseAd();
    // Counted from the second show, its 0.1 s, the closing wait and these 58.5 s still add up to
    // less than 60 s; the 1.5 s that follow carry the total past it.
    Seconds(58.5);
    EXPECT_FALSE(Engine().IsInterstitialReadyToShow());
    Seconds(1.5);
    EXPECT_TRUE(Engine().IsInterstitialReadyToShow());
}

TEST_F(AdService, AShowRequestWithNothingLoadedShowsNothingAndStartsALoad) {
    Network().Config().failingUnits = {"corvain-interstitial"};
    StartOnMenu();
    UntilLoaded();
    EXPECT_FALSE(Ads().isInterstitialAvailable());
    double paced = BaseAdManager::lastAdsTime;
    Network().Config().failingUnits.clear();
    // With the earlier load failed, this request finds no ad and starts a new load. The 0.6 s
    // further down outlast that load, so the second request succeeds.
    ShowInterstitialNow();
    EXPECT_EQ(Shown(), "none");
    EXPECT_DOUBLE_EQ(BaseAdManager::lastAdsTime, paced) << "nothing shown, the pacing clock stays";
    Seconds(0.6);
    ShowInterstitialNow();
    EXPECT_EQ(Shown(), "interstitial");
}

TEST_F(AdService, AWrongAnswerInTheFirstMinuteShowsNoInterstitial) {
    store->SetInt("Current Level", 201);
    Boot();
    Seconds(3);
    ASSERT_TRUE(Ads().isInterstitialAvailable());
    for (int i = 0; i < 4; ++i) Press("btnNext");
    Press("option-1");
    // Longer than the half second after which a wrong answer brings up its ad, so "none" means the
    // ad was held back and not merely pending. The availability check above rules out a missing
    // ad.
    Seconds(0.7);
    EXPECT_EQ(Shown(), "none");
}

TEST_F(AdService, AWrongAnswerAMinuteAfterTheStartShowsTheInterstitialHalfASecondLater) {
    store->SetInt("Current Level", 201);
    Boot();
    Seconds(60);
    for (int i = 0; i < 4; ++i) Press("btnNext");
    Press("option-1");
    Seconds(0.4);
    EXPECT_EQ(Shown(), "none");
    Seconds(0.3);
    EXPECT_EQ(Shown(), "interstitial");
}

// One row of the quit table: which of the two ads load, and what must follow. endsWhenClosed is
// compared only in rows where an ad is shown.
struct QuitCase {
    const char* name;
    bool exitLoads, interstitialLoads;
    const char* shown;  // at once after the quit is confirmed
    bool endsAtOnce;    // before anything is closed
    bool endsWhenClosed;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class QuitAd : public AdService, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitAd, TheAppEndsWhenTheAdShownAtQuitClosesOrAtOnceWithNone) {
    const QuitCase& c = GetParam();
    StartOnMenu();
    // Set once the service exists and before the request below, so that the exit ad has a unit id
    // of its own and can be made to fail separately from the ordinary interstitial.
    Engine().interstitialVideoAdUnitId_google = "corvain-exit";
    if (!c.exitLoads) Network().Config().failingUnits.insert("corvain-exit");
    if (!c.interstitialLoads) Network().Config().failingUnits.insert("corvain-interstitial");
    Ads().RequestInterstitialVideo();
    UntilLoaded();
    EXPECT_EQ(Logged("HandleFailedToReceiveAd event received with message: "), !c.exitLoads);
    double paced = BaseAdManager::lastAdsTime;
    Ads().ShowInterstitialVideo();
    Frames(1);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(world().QuitRequested(), c.endsAtOnce);
    if (std::string(c.shown) != "none") {
        Seconds(0.5);
        EXPECT_FALSE(world().QuitRequested()) << "the ad is still up";
        CloseAd();
        EXPECT_EQ(world().QuitRequested(), c.endsWhenClosed);
    }
    EXPECT_DOUBLE_EQ(BaseAdManager::lastAdsTime, paced) << "an ad at quit is not paced";
}

// The exit ad is preferred, the ordinary interstitial stands in when it failed to load, and with
// neither the app ends at once. The row names become test names, so they keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, QuitAd,
                         ::testing::Values(QuitCase{"exit_ad", true, true, "exit", false, true},
                                           QuitCase{"only_interstitial", false, true, "interstitial", false,
                                                    true},
                                           QuitCase{"neither", false, false, "none", true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdService, EightPointsAtStartMeanNoPreloadAndTheFirstPressOnlyStartsALoad) {
    store->SetInt("points", 8);
    StartOnMenu();
    UntilLoaded();
    EXPECT_FALSE(Ads().isRewardedAvailable());
    Ads().ShowRewarded();
    EXPECT_TRUE(Logged("start rewarded"));
    Seconds(0.1);
    Frames(1);
    EXPECT_TRUE(Logged("rewarded not loaded"));
    EXPECT_EQ(Shown(), "none");
    Seconds(0.6);
    Ads().ShowRewarded();
    Seconds(0.1);
    Frames(1);
    EXPECT_EQ(Shown(), "rewarded");
}

// The preload reads the stored balance once, at start: 7 or fewer points (absent reads 0) load
// the rewarded video, 8 or more do not.
class RewardedPreload : public AdService, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(RewardedPreload, LoadsForSevenPointsOrFewer) {
    auto [points, preloaded] = GetParam();
    // A negative number stands for a key that is not stored at all, which must preload just as a
    // stored 0 does.
    if (points >= 0) store->SetInt("points", points);
    StartOnMenu();
    UntilLoaded();
    EXPECT_EQ(Ads().isRewardedAvailable(), preloaded) << points << " points";
}

INSTANTIATE_TEST_SUITE_P(Table, RewardedPreload,
                         ::testing::Values(std::pair{-1, true}, std::pair{0, true}, std::pair{7, true},
                                           std::pair{8, false}),
                         [](const auto& row) {
                             // A minus sign is not allowed in a test name, so the row for -1 gets
                             // a word instead.
                             return row.param.first < 0 ? std::string("absent")
                                                        : "points_" + std::to_string(row.param.first);
                         });

// Counts the rewarded event's raises while subscribed.
struct RewardWatch {
    // Grows by 1 for a completed video and by 100 otherwise, so a check for exactly 1 fails on a
    // second raise as well as on a raise with false.
    int raised = 0;
    engine::Subscription subscription = AdManager::OnRewardedFinishedEvent.Subscribe(
        [this](bool completed) { raised += completed ? 1 : 100; });
};

TEST_F(AdService, ARewardedVideoWatchedToItsEndPaysTwoPointsOnceAndRaisesTheEvent) {
    store->SetInt("points", 3);
    StartOnMenu();
    UntilLoaded();
    RewardWatch watch;
    Ads().ShowRewardedUnlockLevel(231);
    EXPECT_TRUE(Logged("unlock 231"));
    EXPECT_EQ(Ads().episodeToUnlock, 231);
    Seconds(0.1);
    Frames(1);
    ASSERT_EQ(Shown(), "rewarded");
    Seconds(platform::SimulatedAdNetwork::kRewardedCountdown);
    ASSERT_TRUE(Network().RewardEarned());
    // The event must be out within 0.15 s of the reward, before the ad is closed. The points come
    // later: 0.15 s here and 1.0 s after closing pass the one-second delay, taking the balance
    // from 3 to 5.
    Seconds(0.15);
    EXPECT_EQ(watch.raised, 1);
    ASSERT_TRUE(Network().PressClose());
    Seconds(1.0);
    EXPECT_EQ(store->GetInt("points"), 5) << "2 points, a second after the payout";
    EXPECT_EQ(CountLogged("add points 2"), 2) << "the menu's points header on asking, then on applying";
    Seconds(0.6);
    EXPECT_TRUE(Ads().isRewardedAvailable()) << "loaded again after closing";
}

TEST_F(AdService, ClosingARewardedVideoEarlyPaysNothingAndLoadsItAgain) {
    store->SetInt("points", 3);
    StartOnMenu();
    UntilLoaded();
    RewardWatch watch;
    Ads().ShowRewarded();
    Seconds(0.1);
    Frames(1);
    ASSERT_EQ(Shown(), "rewarded");
    // Long enough for the skip control and too short for the reward. The 2 s after closing would
    // cover both a late payout and the new load.
    Seconds(4);
    ASSERT_TRUE(Network().PressClose()) << "the skip control is up before the reward";
    Frames(1);
    EXPECT_EQ(Shown(), "none");
    Seconds(2);
    EXPECT_EQ(store->GetInt("points"), 3);
    EXPECT_EQ(watch.raised, 0);
    EXPECT_FALSE(Logged("add points"));
    EXPECT_TRUE(Ads().isRewardedAvailable());
}

TEST_F(AdService, TheBannerTakesTheBottomPositionOnlyWhenTheRenderHeightIsTheDisplays) {
    StartOnMenu();
    // Changed after the service has started but before it makes the ad objects at 2 s, so the
    // first banner is already placed for this display.
    game->Device().display = {1080, 2400, 480};  // a taller display than the render surface
    UntilLoaded();
    Ads().ShowBanner();
    engine::Object* strip = world().Find("adBanner");
    ASSERT_NE(strip, nullptr);
    // y = (1920 + 2400) / 3 = 1440 dp from the top: the strip lies below the screen, so it keeps
    // no band and the canvas keeps the whole screen; x = ((1080 - 1080) / 3) / 2 = 0.
    engine::Rect shown = world().CanvasToScreen(strip->WorldRect());
    EXPECT_NEAR(shown.min.y, 1440 * 3, 0.5);
    EXPECT_NEAR(shown.min.x, 0, 0.5);
    EXPECT_EQ(world().BottomBand(), 0);
    // Display and render surface now have the same height. InitBanner places the banner again, and
    // the strip is looked up afresh instead of keeping the earlier pointer.
    game->Device().display = {1080, 1920, 480};
    Engine().InitBanner();
    Seconds(0.6);
    Ads().ShowBanner();
    strip = world().Find("adBanner");
    ASSERT_NE(strip, nullptr);
    shown = world().CanvasToScreen(strip->WorldRect());
    EXPECT_NEAR(shown.min.y, 1920 - 162, 0.5) << "at the bottom, 54 dp high";
    EXPECT_NEAR(shown.max.y, 1920, 0.5);
    EXPECT_EQ(world().BottomBand(), 162);
}

// Every control of the case screen sits above the banner in each state of the case, and a tap
// in the middle of the movement bar's and the finished panel's buttons presses them.
TEST_F(AdService, NothingOfTheCaseScreenIsUnderTheBannerAndItsBottomButtonsTakeTaps) {
    StartOnMenu();
    UntilLoaded();
    store->SetInt("points", 5);
    OpenCase(202);
    ASSERT_TRUE(Network().BannerShown());
    const engine::Rect strip = world().CanvasToScreen(world().Find("adBanner")->WorldRect());
    auto underTheBanner = [&] {
        std::string found;
        for (auto* control : world().FirstCanvas()->ComponentsInChildren<engine::Selectable>(false)) {
            engine::Rect r = world().CanvasToScreen(control->GetObject().WorldRect());
            // Rectangles are compared in screen pixels with half a pixel of tolerance at the
            // strip's top: for a strip starting at 1758, a control ending at 1758.4 passes and one
            // ending at 1759 is reported, if it also overlaps sideways.
            if (r.max.y > strip.min.y + 0.5f && r.min.y < strip.max.y && r.max.x > strip.min.x &&
                r.min.x < strip.max.x)
                found += " " + control->GetObject().Name();
        }
        return found;
    };
    auto tap = [&](const std::string& name) {
        engine::Rect r = Find(name)->WorldRect();
        TapAt(r.Center().x, r.Center().y);
    };
    auto* controller = GameplayController::instance.Get();
    ASSERT_NE(controller, nullptr);

    EXPECT_EQ(underTheBanner(), "") << "first page";
    tap("btnNext");
    EXPECT_EQ(controller->currentTextNumber, 1) << "a tap in the middle of next turns the page";
    EXPECT_EQ(underTheBanner(), "") << "a middle page";
    tap("btnBack");
    EXPECT_EQ(controller->currentTextNumber, 0);
    ToQuestion();
    EXPECT_EQ(underTheBanner(), "") << "the question";
    // Picks an option that is certain to be wrong: option 2 when the right answer's name ends in
    // 1, and option 1 in the other cases.
    const char wrong = controller->rightAnswer->Name().back() == '1' ? '2' : '1';
    Press(std::string("option-") + wrong);
    EXPECT_EQ(underTheBanner(), "") << "a wrong answer";
    tap("btnShowAnswer");
    Seconds(1.2);
    EXPECT_TRUE(Visible("levelComplete"));
    EXPECT_EQ(underTheBanner(), "") << "the finished panel";
    tap("btnLevels");
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
    EXPECT_EQ(world().BottomBand(), 0) << "the list shows no banner and keeps the whole screen";
}

}  // namespace
}  // namespace corvain::testing
