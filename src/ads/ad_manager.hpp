#pragma once
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/ref.hpp"

namespace corvain {

// The ad facade every screen calls. Until the ad service is placed in a scene its slot stays
// empty and every call site skips it; these bodies only say what was asked.
class AdManager : public engine::Component {
public:
    static engine::Ref<AdManager> Instance;
    static engine::Event<bool> OnRewardedFinishedEvent;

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
