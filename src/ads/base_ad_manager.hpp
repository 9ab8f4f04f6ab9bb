#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"

namespace corvain {

// The pacing half of the ad service.
class BaseAdManager : public engine::Component {
public:
    static engine::Slot<BaseAdManager> Instance;
    bool IsInterstitialReadyToShow();

protected:
    void OnCreate() override;
};

}  // namespace corvain
