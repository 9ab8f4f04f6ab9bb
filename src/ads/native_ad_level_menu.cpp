/*
 * Binds the shared polling view to the level-menu slot and asks AdManager for a successor after
 * each take.
 */
#include "ads/native_ad_level_menu.hpp"

#include "ads/ad_manager.hpp"
#include "ads/base_ad_manager.hpp"
#include "engine/log.hpp"

namespace corvain {

void NativeAdLevelMenu::OnCreate() { engine::Log::Info("start native ad request"); }
NativePlacementView::SlotRef NativeAdLevelMenu::Slot(BaseAdManager& ads) const {
    return {ads.nativeLevelMenuLoaded, ads.adNativeLevelMenu};
}
NativePlacementView::Rules NativeAdLevelMenu::GetRules() const {
    return {"start nativeLevelMenuLoaded ad request"};
}
// Runs once the slot's flag is already cleared, so the next ad can raise it again.
void NativeAdLevelMenu::Taken() {
    if (AdManager* ads = AdManager::Instance.Get()) ads->RequestNativeAdLevelMenu();
}

}  // namespace corvain
