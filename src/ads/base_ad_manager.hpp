#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace corvain {

// The pacing half of the ad service.
class BaseAdManager : public engine::Component {
public:
    static engine::Ref<BaseAdManager> Instance;
    bool IsInterstitialReadyToShow();

protected:
    void OnCreate() override;
};

}  // namespace corvain
