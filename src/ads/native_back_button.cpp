/*
 * Connects the shared polling view to the back slot, under the default rules.
 */
#include "ads/native_back_button.hpp"

#include "ads/base_ad_manager.hpp"
#include "engine/log.hpp"

namespace corvain {

void NativeBackButton::OnCreate() { engine::Log::Info("start native back ad request"); }
// Both members are references, so clearing loaded changes the manager's own flag.
NativePlacementView::SlotRef NativeBackButton::Slot(BaseAdManager& ads) const {
    return {ads.nativeBackLoaded, ads.nativeBack};
}
NativePlacementView::Rules NativeBackButton::GetRules() const {
    return {"start nativeNextLoaded ad request"};
}

}  // namespace corvain
