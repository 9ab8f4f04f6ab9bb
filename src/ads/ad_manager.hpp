#pragma once
#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "engine/static_event.hpp"

namespace corvain {

// The ad facade every screen calls. It forwards to BaseAdManager and owns the rewarded payout:
// 2 points through the points ledger, then OnRewardedFinishedEvent(true). Lives for the whole run.
class AdManager : public engine::Component {
public:
    static engine::Slot<AdManager> Instance;
    static engine::StaticEvent<bool> OnRewardedFinishedEvent;
    static constexpr int kRewardPoints = 2;

    int episodeToUnlock = 0;
    // Pays a finished rewarded ad's points; the services' builder sets it to the points' one
    // payment path.
    std::function<void(int)> payReward;

    void ShowBanner();
    void HideBanner();
    bool isInterstitialAvailable() const;
    void ShowInterstitial();
    void ShowInterstitialVideo();
    void RequestInterstitialVideo();
    bool isRewardedAvailable() const;
    // A full-screen ad is asked for, on screen, or paying its reward (see BaseAdManager).
    bool FullScreenAdBusy() const;
    void ShowRewarded();
    void RequestRewarded();
    void ShowRewardedUnlockLevel(int episodeNumber);
    void OnRewardedFinished(bool isCompleted);
    void OnInterstitialFinished(bool isCompleted);
    void RequestNativeAd();
    void RequestNativeAdLevelMenu();
    void RequestNativeAdBackButton();
    void RequestNativeAdNextButton();
    void RequestNativeAdCentreButton();

protected:
    void OnCreate() override;
};

}  // namespace corvain
