#pragma once
#include "ads/native_placement_view.hpp"

namespace corvain {

// The native ad on an episode-list tile; after taking an ad it asks for the next one, so
// several tiles on screen fill one after another.
class NativeAdLevelMenu : public NativePlacementView {
protected:
    void OnCreate() override;
    SlotRef Slot(BaseAdManager& ads) const override;
    Rules GetRules() const override;
    void Taken() override;
};

}  // namespace corvain
