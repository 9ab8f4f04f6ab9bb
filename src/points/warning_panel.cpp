/*
 * Hides the warning panel first on each button, then hands over to the rewarded ad or the shop if
 * that service exists; closing only hides it.
 */
#include "points/warning_panel.hpp"

#include "ads/ad_manager.hpp"
#include "engine/object.hpp"
#include "points/popup_panels.hpp"

namespace corvain {

void WarningPanel::ShowAd() {
    GetObject().SetActive(false);
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowRewarded();
}

void WarningPanel::OpenShopPanel() {
    GetObject().SetActive(false);
    if (PopupPanels* panels = PopupPanels::Instance.Get()) panels->OpenShopPanel();
}

void WarningPanel::Close() { GetObject().SetActive(false); }

}  // namespace corvain
