/*
 * Points the shared polling view at the general slot, and opens a store page on request.
 */
#include "ads/game_native_ad.hpp"

#include "ads/base_ad_manager.hpp"
#include "engine/log.hpp"
#include "platform/services.hpp"

namespace corvain {

void GameNativeAd::OnCreate() { engine::Log::Info("start native ad request"); }
NativePlacementView::SlotRef GameNativeAd::Slot(BaseAdManager& ads) const {
    return {ads.nativeLoaded, ads.adNative};
}
// With showsOneAd off, adShown is neither checked nor set, so a later ad is taken too.
NativePlacementView::Rules GameNativeAd::GetRules() const {
    return {.takeLine = nullptr, .showsOneAd = false, .writesAdvertiser = true};
}
void GameNativeAd::DownloadPexmoor() { platform::Services::GetDevice().OpenAddress(pexmoorAddress); }

}  // namespace corvain
