#pragma once
#include "ads/native_placement_view.hpp"

namespace corvain {

// The native ad in the case screen's next position (the question page).
class NativeNextButton : public NativePlacementView {
protected:
    void OnCreate() override;
    SlotRef Slot(BaseAdManager& ads) const override;
    Rules GetRules() const override;
};

}  // namespace corvain
