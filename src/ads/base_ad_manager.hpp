#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"
#include "engine/static_value.hpp"
#include "platform/ads_sdk.hpp"

namespace corvain {

// The ad engine: owns the ads SDK's objects, loads and shows them, handles their events, keeps
// the interstitial pacing clock and the five native slots. Lives for the whole run; screens go
// through AdManager.
class BaseAdManager : public engine::Component {
public:
    static engine::Slot<BaseAdManager> Instance;

    std::string appId_google = "corvain-app";
    std::string bannerAdUnitId_google = "corvain-banner";
    std::string interstitialAdUnitId_google = "corvain-interstitial";
    // The exit ad uses the standard interstitial's unit unless scene data says otherwise.
    std::string interstitialVideoAdUnitId_google = "corvain-interstitial";
    std::string rewardedAdUnitId_google = "corvain-rewarded";
    std::string idNative = "corvain-native";
    // The four placement slots share one unit.
    std::string idLevelMenuNative = "corvain-native-placement";
    std::string idBackButtonNative = "corvain-native-placement";
    std::string idNextButtonNative = "corvain-native-placement";
    std::string idCentreButtonNative = "corvain-native-placement";

    std::unique_ptr<platform::BannerView> bannerView;
    std::unique_ptr<platform::InterstitialAd> interstitial;
    std::unique_ptr<platform::InterstitialAd> interstitialVideo;
    std::unique_ptr<platform::RewardedAd> rewardBasedVideo;
    float adInterval = 60;
    // Seconds on the pacing clock: the service's start, then the last standard interstitial shown.
    static engine::StaticValue<double> lastAdsTime;

    // Native slots: the last ad that arrived, and whether a view has yet to take it.
    std::shared_ptr<platform::NativeAd> adNative, adNativeLevelMenu, nativeBack, nativeNext, nativeCentre;
    bool nativeLoaded = false, nativeLevelMenuLoaded = false, nativeBackLoaded = false,
         nativeCentreLoaded = false, nativeNextLoaded = false;

    void InitializeAdMob();
    void InitBanner();
    void InitInterstitial();
    void RequestInterstitial();
    void InitInterstitialVideo();
    void RequestInterstitialVideo();
    void ShowBanner();
    void HideBanner();
    bool isInterstitialAvailable() const;
    void ShowInterstitial();
    void ShowInterstitialVideo();
    void StartInterstitialWithDelay();
    void StartInterstitialVideoWithDelay();
    void InitRewarded();
    void RequestRewardBasedVideo();
    void RequestRewarded();
    bool isRewardedAvailable() const;
    void ShowRewarded();
    void StartRewardedWithDelay();
    bool IsInterstitialReadyToShow() const;
    float DensityIndependentPixels(float pixels) const;
    platform::AdRequest AdRequestBuild() const { return {}; }

    void RequestNativeAd();
    void RequestLevelMenuNativeAd();
    void RequestBackButtonNativeAd();
    void RequestNextButtonNativeAd();
    void RequestCentreButtonNativeAd();

    void HandleOnUnifiedNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad);
    void HandleOnUnifiedLevelMenuNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad);
    void HandleOnUnifiedBackButtonNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad);
    void HandleOnUnifiedNextButtonNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad);
    void HandleOnUnifiedCentreButtonNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad);
    void HandleNativeOnAdFailedToLoad(const std::string& message);
    void HandleLevelMenuNativeOnAdFailedToLoad(const std::string& message);
    void HandleBackButtonNativeOnAdFailedToLoad(const std::string& message);
    void HandleNextButtonNativeOnAdFailedToLoad(const std::string& message);
    void HandleCentreButtonNativeOnAdFailedToLoad(const std::string& message);

    // The pacing clock: seconds of frame time since the app started.
    double PacingNow() const;
    // A full-screen ad was asked for and has not yet been found missing, or is on screen (a reward it
    // pays goes to the ledger in the frame it is earned).
    bool FullScreenAdBusy() const { return showsAsked_ > 0 || fullScreenUp_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    using Step = void (BaseAdManager::*)();
    using NativeHandler = void (BaseAdManager::*)(std::shared_ptr<platform::NativeAd>);
    using FailHandler = void (BaseAdManager::*)(const std::string&);

    engine::Sequence StartUp();
    engine::Sequence After(double seconds, Step step);
    engine::Sequence OnInterstitialFinished();
    static void OnRewardedFinished();
    void RequestNative(const std::string& unitId, NativeHandler loaded, FailHandler failed);
    void HandleInterstitialClosed();
    static void LogNativeFailed();
    // An ad object is never destroyed inside one of its own events: it waits for the next frame.
    template <class T>
    void Retire(std::unique_ptr<T>& ad) {
        if (ad) retired_.push_back(std::shared_ptr<void>(std::move(ad)));
    }

    std::vector<std::unique_ptr<platform::NativeAdLoader>> loaders_;
    std::vector<const platform::NativeAdLoader*> finishedLoaders_;
    std::vector<std::shared_ptr<void>> retired_;
    // The quit was confirmed and the standard interstitial stands in for the exit ad.
    bool quitWhenInterstitialCloses_ = false;
    int showsAsked_ = 0;  // show requests waiting for their delay
    bool fullScreenUp_ = false;
    // What every full-screen ad object reports of being on screen.
    template <class Ad>
    void TrackOnScreen(Ad& ad);
    engine::Sequence AskedAfter(double seconds, Step step);
};

}  // namespace corvain
