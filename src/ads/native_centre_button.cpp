/*
 * Feeds the shared polling view from the centre slot.
 */
#include "ads/native_centre_button.hpp"

#include "ads/base_ad_manager.hpp"

namespace corvain {

void NativeCentreButton::OnCreate() {}
NativePlacementView::SlotRef NativeCentreButton::Slot(BaseAdManager& ads) const {
    return {ads.nativeCentreLoaded, ads.nativeCentre};
}
// showsOneAd keeps its default of true, so one ad fills this view.
NativePlacementView::Rules NativeCentreButton::GetRules() const {
    return {.takeLine = "start nativeCentreLoaded ad request", .hidesPexmoor = false};
}

}  // namespace corvain
