#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "engine/static_event.hpp"

namespace corvain {

// The ad facade every screen calls. Until the ad service is placed in a scene its slot stays
// empty and every call site skips it; these bodies only say what was asked.
class AdManager : public engine::Component {
public:
    static engine::Slot<AdManager> Instance;
    static engine::StaticEvent<bool> OnRewardedFinishedEvent;

    void ShowBanner();
    void HideBanner();
    void RequestInterstitialVideo();
    void ShowInterstitial();
    void RequestRewarded();
    void ShowRewarded();
    void RequestNativeAdBackButton();
    void RequestNativeAdCentreButton();
    void RequestNativeAdNextButton();
    void RequestNativeAdLevelMenu();

protected:
    void OnCreate() override;
};

}  // namespace corvain
