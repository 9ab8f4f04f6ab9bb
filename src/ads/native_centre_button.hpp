#pragma once
#include "ads/native_placement_view.hpp"

namespace corvain {

// The native ad in the case screen's centre position (middle pages); it leaves its
// cross-promotion button as the scene set it.
class NativeCentreButton : public NativePlacementView {
protected:
    void OnCreate() override;
    SlotRef Slot(BaseAdManager& ads) const override;
    Rules GetRules() const override;
};

}  // namespace corvain
