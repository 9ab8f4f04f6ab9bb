/*
 * Creates, loads and shows the ads through the platform's SDK and reacts to their events. OnStart
 * sets the pacing clock and begins a timed sequence that initializes the SDK, then prepares the
 * banner, the interstitial and the rewarded ad. Full-screen shows go through AskedAfter, whose
 * count, together with the on-screen flag from TrackOnScreen, feeds FullScreenAdBusy. An SDK
 * object may still be running its own callback when it is done with, so spent ads and native
 * loaders are parked and freed by a later OnFrame.
 */
#include "ads/base_ad_manager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/registration.hpp"
#include "engine/world.hpp"
#include "platform/services.hpp"
#include "state/game_state.hpp"

namespace corvain {

engine::Slot<BaseAdManager> BaseAdManager::Instance;
engine::StaticValue<double> BaseAdManager::lastAdsTime{0};

namespace {
platform::AdsSdk& Sdk() { return platform::Services::Ads(); }

// Whole pixel counts print without decimals.
std::string Number(float value) {
    // %g keeps six significant digits: 320 prints as 320 and 50.5 as 50.5, but 1234567 would
    // become 1.23457e+06.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

const char* const kFailedToReceive = "HandleFailedToReceiveAd event received with message: ";
}  // namespace

void BaseAdManager::OnCreate() { engine::RegisterService(this, Instance); }

void BaseAdManager::OnStart() {
    // The interval counts from here at first, so IsInterstitialReadyToShow stays false for the
    // first adInterval seconds even though no ad has been shown.
    lastAdsTime = PacingNow();
    StartSequence(StartUp());
}

void BaseAdManager::OnFrame() {
    // Frees what Retire parked since the last frame; by now the callbacks that parked it have
    // returned.
    retired_.clear();
    if (!finishedLoaders_.empty()) {
        std::erase_if(loaders_, [&](const auto& l) {
            return std::find(finishedLoaders_.begin(), finishedLoaders_.end(), l.get()) !=
                   finishedLoaders_.end();
        });
        // Must be emptied along with the erase: a later loader could be allocated at an old
        // address and would then be taken for a finished one.
        finishedLoaders_.clear();
    }
}

double BaseAdManager::PacingNow() const { return GetWorld().GameTime(); }

// The SDK is initialized about 1 s after the start and the ads are made about 1 s later. The exit
// ad is not among them; it is loaded only when RequestInterstitialVideo is called.
engine::Sequence BaseAdManager::StartUp() {
    co_await engine::WaitSeconds{1.0};
    InitializeAdMob();
    co_await engine::WaitSeconds{1.0};
    InitBanner();
    InitInterstitial();
    InitRewarded();
}

engine::Sequence BaseAdManager::After(double seconds, Step step) {
    co_await engine::WaitSeconds{seconds};
    (this->*step)();
}

// A show request counts as busy from the ask: the ad it finds comes up within the same step.
engine::Sequence BaseAdManager::AskedAfter(double seconds, Step step) {
    // A count rather than a flag, so overlapping requests hold the busy state together: with two
    // waiting, the first to finish leaves 1 and the state stays busy.
    ++showsAsked_;
    co_await engine::WaitSeconds{seconds};
    --showsAsked_;
    (this->*step)();
}

// Call this after the ad's own OnAdClosed is set: the handler is moved out and wrapped, and one
// assigned later would replace the wrapper and leave fullScreenUp_ stuck at true. The flag drops
// before the wrapped handler runs, so that handler already sees the screen as free. Any earlier
// OnAdOpening is overwritten.
template <class Ad>
void BaseAdManager::TrackOnScreen(Ad& ad) {
    ad.OnAdOpening = [this] { fullScreenUp_ = true; };
    auto closed = std::move(ad.OnAdClosed);
    ad.OnAdClosed = [this, closed] {
        fullScreenUp_ = false;
        if (closed) closed();
    };
}

void BaseAdManager::InitializeAdMob() {
    Sdk().Initialize([] {});  // the result is not used
}

// Android's density unit: one dp is one pixel at 160 dpi. At 480 dpi the ratio is 3, so 1080
// pixels give 360 dp.
float BaseAdManager::DensityIndependentPixels(float pixels) const {
    return pixels / (platform::Services::GetDevice().Display().dpi / 160.0f);
}

void BaseAdManager::InitBanner() {
    engine::World& world = GetWorld();
    platform::DisplayMetrics display = platform::Services::GetDevice().Display();
    float d = display.dpi / 160.0f;
    float H = world.ScreenSize().y, Hs = display.height, Ws = display.width;
    platform::AdSize size = Sdk().PortraitAnchoredAdaptiveBannerAdSize(
        static_cast<int>(std::lround(DensityIndependentPixels(world.ScreenSize().x))));
    // On a repeated call the old view is taken down first, so two banners never stay up together.
    if (bannerView) {
        bannerView->Destroy();
        Retire(bannerView);
    }
    // With the world's screen as tall as the display, the SDK can anchor the banner at the bottom
    // itself; otherwise it is placed by explicit coordinates in dp.
    if (H == Hs) {
        bannerView = Sdk().CreateBannerView(bannerAdUnitId_google, size, platform::AdPosition::Bottom);
    } else {
        // nearbyint rounds an exact half to the even integer.
        int y = static_cast<int>(std::nearbyint((H + Hs) / d));
        bannerView = Sdk().CreateBannerView(bannerAdUnitId_google, size, platform::AdPosition::Bottom);
        // The real width is known only from a created view, so one is made just to measure it.
        float w = bannerView->GetWidthInPixels();
        // The measuring view is never loaded or shown; it goes at once.
        bannerView->Destroy();
        Retire(bannerView);
        // Centres the banner: with a 1080-pixel display, a 960-pixel banner and d = 3, the spare
        // 120 pixels are 40 dp, so x is 20.
        int x = static_cast<int>(std::nearbyint(((Ws - w) / d) * 0.5f));
        bannerView = Sdk().CreateBannerView(bannerAdUnitId_google, size, x, y);
    }
    // The load handler belongs to the view it points at, so it captures the raw pointer. Capturing
    // bannerView through this instead would read whichever view is current.
    platform::BannerView* banner = bannerView.get();
    banner->OnAdLoaded = [banner] {
        engine::Log::Info("HandleAdLoaded event received");
        engine::Log::Info("Ad Height: " + Number(banner->GetHeightInPixels()) +
                          ", width: " + Number(banner->GetWidthInPixels()));
    };
    banner->OnAdFailedToLoad = [](const std::string& message) {
        engine::Log::Info(kFailedToReceive + message);
    };
    banner->OnAdOpening = [] { engine::Log::Info("HandleAdOpened event received"); };
    banner->OnAdClosed = [] { engine::Log::Info("HandleAdClosed event received"); };
    banner->LoadAd(AdRequestBuild());
    // Loaded but kept hidden until ShowBanner. A ShowBanner call made before this setup has no
    // view to act on and is not remembered.
    banner->Hide();
}

void BaseAdManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void BaseAdManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

// Each interstitial object serves one showing: the close handler comes back here for a fresh one.
// The old object may be the very one whose close event is running, hence Retire instead of a plain
// reset.
void BaseAdManager::InitInterstitial() {
    Retire(interstitial);
    interstitial = Sdk().CreateInterstitialAd(interstitialAdUnitId_google);
    interstitial->OnAdClosed = [this] { HandleInterstitialClosed(); };
    TrackOnScreen(*interstitial);
    interstitial->LoadAd(AdRequestBuild());
}

void BaseAdManager::RequestInterstitial() {
    engine::Log::Info("admob interstitial requested");
    InitInterstitial();
}

void BaseAdManager::HandleInterstitialClosed() {
    RequestInterstitial();
    // The finish notice to AdManager follows 0.1 s after the close, while the replacement ad is
    // requested at once.
    StartSequence(OnInterstitialFinished());
    if (quitWhenInterstitialCloses_) {
        // It stood in for the exit ad, so its close ends the app as the exit ad's would.
        engine::Log::Info("ads: the interstitial shown at quit closed; the app ends");
        GetWorld().RequestQuit();
    }
}

engine::Sequence BaseAdManager::OnInterstitialFinished() {
    co_await engine::WaitSeconds{0.1};
    if (AdManager* ads = AdManager::Instance.Get()) ads->OnInterstitialFinished(true);
}

bool BaseAdManager::isInterstitialAvailable() const { return interstitial && interstitial->IsLoaded(); }

// Pacing is not checked on this path; IsInterstitialReadyToShow answers that separately.
void BaseAdManager::ShowInterstitial() {
    StartSequence(AskedAfter(0.1, &BaseAdManager::StartInterstitialWithDelay));
}

void BaseAdManager::StartInterstitialWithDelay() {
    if (isInterstitialAvailable()) {
        // The interval restarts only when an ad is really shown. A request that finds nothing
        // loaded leaves the clock alone and asks for a new ad, for a later show to use.
        lastAdsTime = PacingNow();
        interstitial->Show();
    } else {
        RequestInterstitial();
    }
}

// The frame clock sums 1/60 s steps, so exactly 60 s may read a hair short; it still counts.
bool BaseAdManager::IsInterstitialReadyToShow() const {
    constexpr double kClockTolerance = 1e-6;
    // With lastAdsTime at 10 and an interval of 60, a clock reading 69.9999999 passes thanks to
    // the tolerance, while 69.9 does not.
    return adInterval <= PacingNow() - lastAdsTime + kClockTolerance;
}

void BaseAdManager::InitInterstitialVideo() {
    Retire(interstitialVideo);
    interstitialVideo = Sdk().CreateInterstitialAd(interstitialVideoAdUnitId_google);
    interstitialVideo->OnAdFailedToLoad = [](const std::string& message) {
        engine::Log::Info(kFailedToReceive + message);
    };
    // Closing this ad ends the app, so unlike the standard interstitial it requests no successor.
    interstitialVideo->OnAdClosed = [this] {
        engine::Log::Info("ads: the exit ad closed; the app ends");
        GetWorld().RequestQuit();
    };
    TrackOnScreen(*interstitialVideo);
    interstitialVideo->LoadAd(AdRequestBuild());
}

void BaseAdManager::RequestInterstitialVideo() { InitInterstitialVideo(); }

void BaseAdManager::ShowInterstitialVideo() {
    StartSequence(AskedAfter(0.0, &BaseAdManager::StartInterstitialVideoWithDelay));
}

// Three outcomes, in order of preference: the exit ad, the standard interstitial in its place, or
// quitting at once. In the first two the quit waits for the ad's close event.
void BaseAdManager::StartInterstitialVideoWithDelay() {
    if (interstitialVideo && interstitialVideo->IsLoaded()) {
        engine::Log::Info("interstitial video show");
        interstitialVideo->Show();
    } else if (isInterstitialAvailable()) {
        // Set before Show, so it already holds if the close event comes quickly.
        // HandleInterstitialClosed reads it to tell this showing from an ordinary one.
        quitWhenInterstitialCloses_ = true;
        interstitial->Show();
    } else {
        // Only a confirmed quit asks for the exit ad: with nothing to show, the app ends now.
        engine::Log::Info("ads: no exit ad and no interstitial ready; the app ends");
        GetWorld().RequestQuit();
    }
}

void BaseAdManager::InitRewarded() {
    if (rewardBasedVideo) return;  // made once, reloaded in place
    rewardBasedVideo = Sdk().CreateRewardedAd(rewardedAdUnitId_google);
    // Paid in the frame the video says the reward is earned, so that frame's commit holds it.
    rewardBasedVideo->OnUserEarnedReward = [](double) { OnRewardedFinished(); };
    // Closing reloads the same object, ready for the next request. This handler has to be in place
    // before TrackOnScreen wraps it.
    rewardBasedVideo->OnAdClosed = [this] { RequestRewardBasedVideo(); };
    TrackOnScreen(*rewardBasedVideo);
    // A player with 8 or more points gets no preload.
    if (platform::Services::Store().GetInt(state::GameState::kPoints, 0) <= 7) RequestRewardBasedVideo();
}

void BaseAdManager::RequestRewardBasedVideo() {
    // Does nothing until InitRewarded has made the ad, so a request in the first seconds of the
    // run is dropped.
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(AdRequestBuild());
}

void BaseAdManager::RequestRewarded() {
    engine::Log::Info("Request rewarded");
    RequestRewardBasedVideo();
}

bool BaseAdManager::isRewardedAvailable() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void BaseAdManager::ShowRewarded() {
    engine::Log::Info("start rewarded");
    StartSequence(AskedAfter(0.1, &BaseAdManager::StartRewardedWithDelay));
}

// A player who got no preload can land in the second branch: that request shows nothing but starts
// a load, so a later one can succeed.
void BaseAdManager::StartRewardedWithDelay() {
    if (isRewardedAvailable()) {
        rewardBasedVideo->Show();
    } else {
        engine::Log::Info("rewarded not loaded");
        RequestRewardBasedVideo();
    }
}

void BaseAdManager::OnRewardedFinished() {
    if (AdManager* ads = AdManager::Instance.Get()) ads->OnRewardedFinished(true);
}

// Native slots.

void BaseAdManager::RequestNative(const std::string& unitId, NativeHandler loaded, FailHandler failed) {
    auto loader = Sdk().CreateNativeAdLoader(unitId);
    // The address stays valid when the unique_ptr moves into loaders_, so the callbacks can use it
    // to name their loader.
    const platform::NativeAdLoader* self = loader.get();
    loader->OnNativeAdLoaded = [this, self, loaded](std::shared_ptr<platform::NativeAd> ad) {
        // Only marks the loader as finished. Erasing it here would destroy the callback while it
        // is running; OnFrame does it later.
        finishedLoaders_.push_back(self);
        (this->*loaded)(std::move(ad));
    };
    loader->OnAdFailedToLoad = [this, self, failed](const std::string& message) {
        finishedLoaders_.push_back(self);
        (this->*failed)(message);
    };
    loader->LoadAd(AdRequestBuild());
    // Stored even if LoadAd has already reported back: the loader is then in both lists, and the
    // next OnFrame removes it.
    loaders_.push_back(std::move(loader));
}

void BaseAdManager::RequestNativeAd() {
    engine::Log::Info("native ad request");
    RequestNative(idNative, &BaseAdManager::HandleOnUnifiedNativeAdLoaded,
                  &BaseAdManager::HandleNativeOnAdFailedToLoad);
}

void BaseAdManager::RequestLevelMenuNativeAd() {
    engine::Log::Info("native ad request");
    RequestNative(idLevelMenuNative, &BaseAdManager::HandleOnUnifiedLevelMenuNativeAdLoaded,
                  &BaseAdManager::HandleLevelMenuNativeOnAdFailedToLoad);
}

void BaseAdManager::RequestBackButtonNativeAd() {
    engine::Log::Info("native ad request");
    RequestNative(idBackButtonNative, &BaseAdManager::HandleOnUnifiedBackButtonNativeAdLoaded,
                  &BaseAdManager::HandleBackButtonNativeOnAdFailedToLoad);
}

void BaseAdManager::RequestNextButtonNativeAd() {
    engine::Log::Info("native ad request");
    RequestNative(idNextButtonNative, &BaseAdManager::HandleOnUnifiedNextButtonNativeAdLoaded,
                  &BaseAdManager::HandleNextButtonNativeOnAdFailedToLoad);
}

void BaseAdManager::RequestCentreButtonNativeAd() {
    RequestNative(idCentreButtonNative, &BaseAdManager::HandleOnUnifiedCentreButtonNativeAdLoaded,
                  &BaseAdManager::HandleCentreButtonNativeOnAdFailedToLoad);
}

void BaseAdManager::HandleOnUnifiedNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad) {
    engine::Log::Info("native ad handler loaded");
    // The slot's previous ad is released here unless a view still shares it. The flag goes up
    // after the new ad is in place, and the other four loaded handlers follow the same order.
    adNative = std::move(ad);
    nativeLoaded = true;
}

void BaseAdManager::HandleOnUnifiedLevelMenuNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad) {
    engine::Log::Info("native LevelMenu ad handler loaded");
    adNativeLevelMenu = std::move(ad);
    nativeLevelMenuLoaded = true;
}

void BaseAdManager::HandleOnUnifiedBackButtonNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad) {
    engine::Log::Info("native LevelMenu ad handler loaded");
    nativeBack = std::move(ad);
    nativeBackLoaded = true;
}

void BaseAdManager::HandleOnUnifiedNextButtonNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad) {
    engine::Log::Info("native LevelMenu ad handler loaded");
    nativeNext = std::move(ad);
    nativeNextLoaded = true;
}

void BaseAdManager::HandleOnUnifiedCentreButtonNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad) {
    engine::Log::Info("native LevelMenu ad handler loaded");
    nativeCentre = std::move(ad);
    nativeCentreLoaded = true;
}

// A failed load leaves the slot as it was; there is no retry.
void BaseAdManager::LogNativeFailed() { engine::Log::Info("native ad handler failed to load"); }
void BaseAdManager::HandleNativeOnAdFailedToLoad(const std::string&) { LogNativeFailed(); }
void BaseAdManager::HandleLevelMenuNativeOnAdFailedToLoad(const std::string&) { LogNativeFailed(); }
void BaseAdManager::HandleBackButtonNativeOnAdFailedToLoad(const std::string&) { LogNativeFailed(); }
void BaseAdManager::HandleNextButtonNativeOnAdFailedToLoad(const std::string&) { LogNativeFailed(); }
void BaseAdManager::HandleCentreButtonNativeOnAdFailedToLoad(const std::string&) { LogNativeFailed(); }

}  // namespace corvain
