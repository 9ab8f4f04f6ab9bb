/*
 * Copies the ledger's balance into a label when the component starts, then counts on that copy
 * alone, so later adds and removes reach neither the ledger nor the label. The buttons pass on to
 * the popup panels and the ad manager, and do without either when its slot is empty.
 */
#include "points/detective_points.hpp"

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "points/points_ledger.hpp"
#include "points/popup_panels.hpp"
#include "preferences/audio_controller.hpp"

namespace corvain {

engine::Slot<DetectivePoints> DetectivePoints::instance;

void DetectivePoints::OnCreate() { instance = this; }

void DetectivePoints::OnStart() {
    points = PointsLedger::Balance();
    if (pointsText) pointsText->text = std::to_string(points);
}

void DetectivePoints::RemovePoints(int newPoints) {
    points -= newPoints;
    if (points < 0) {
        points = 0;
    } else if (points >= 1 && points <= 7) {
        // Going from 9 to 5 asks for a rewarded ad; landing on 0 or on 8 does not.
        if (AdManager* ads = AdManager::Instance.Get()) ads->RequestRewarded();
    }
}

void DetectivePoints::OpenShopPanel() {
    AudioController::PlayClick();
    if (PopupPanels* panels = PopupPanels::Instance.Get()) panels->OpenShopPanel();
}

void DetectivePoints::CloseShopPanel() {
    AudioController::PlayClick();
    if (PopupPanels* panels = PopupPanels::Instance.Get()) panels->CloseShopPanel();
}

void DetectivePoints::WatchAD() {
    engine::Log::Info("show rewarded");
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowRewarded();
}

}  // namespace corvain
