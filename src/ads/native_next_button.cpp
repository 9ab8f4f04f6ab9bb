/*
 * Connects the shared polling view to the next slot.
 */
#include "ads/native_next_button.hpp"

#include "ads/base_ad_manager.hpp"
#include "engine/log.hpp"

namespace corvain {

void NativeNextButton::OnCreate() { engine::Log::Info("start native next ad request"); }
NativePlacementView::SlotRef NativeNextButton::Slot(BaseAdManager& ads) const {
    return {ads.nativeNextLoaded, ads.nativeNext};
}
// Only takeLine is given; the defaults mean one ad and no advertiser text.
NativePlacementView::Rules NativeNextButton::GetRules() const {
    return {"start nativeNextLoaded ad request"};
}

}  // namespace corvain
