/*
 * Moves a loaded ad from a slot of BaseAdManager into scene elements. OnFrame asks the derived
 * view for its slot and rules, decides whether to take the ad, and then calls Fill and Taken in
 * that order.
 */
#include "ads/native_placement_view.hpp"

#include "ads/base_ad_manager.hpp"
#include "engine/log.hpp"

namespace corvain {

void NativePlacementView::OnFrame() {
    BaseAdManager* ads = BaseAdManager::Instance.Get();
    if (!ads) return;
    SlotRef slot = Slot(*ads);
    Rules rules = GetRules();
    // A view that has shown its one ad returns before touching the flag, so a fresh ad stays
    // available to another view.
    if (!slot.loaded || (rules.showsOneAd && adShown) || !slot.ad) return;
    if (rules.takeLine) engine::Log::Info(rules.takeLine);
    // Cleared before Taken, because a request made there may raise the flag again and a later
    // clear would lose that ad.
    slot.loaded = false;
    Fill(*slot.ad, rules);
    if (rules.showsOneAd) adShown = true;
    Taken();
}

void NativePlacementView::Fill(platform::NativeAd& ad, const Rules& rules) {
    if (adIcon) adIcon->picture = ad.GetIconTexture();
    if (adChoices) adChoices->picture = ad.GetAdChoicesLogoTexture();
    if (adHeadline) adHeadline->text = ad.GetHeadlineText();
    // Only the general view shows the advertiser; the others keep their scene text.
    if (rules.writesAdvertiser && adAdvertiser) adAdvertiser->text = ad.GetAdvertiserText();
    if (adCallToAction) adCallToAction->text = ad.GetCallToActionText();
    if (adIcon) ad.RegisterIconImageGameObject(adIcon->GetObject());
    if (adChoices) ad.RegisterAdChoicesLogoGameObject(adChoices->GetObject());
    if (adHeadline) ad.RegisterHeadlineTextGameObject(adHeadline->GetObject());
    if (adCallToAction) ad.RegisterCallToActionGameObject(adCallToAction->GetObject());
    if (adAdvertiser) ad.RegisterAdvertiserTextGameObject(adAdvertiser->GetObject());
    if (rules.hidesPexmoor && pexmoorButton) pexmoorButton->SetActive(false);
    if (adChoices) adChoices->GetObject().SetActive(true);
    if (adNativePanel) adNativePanel->SetActive(true);
}

}  // namespace corvain
