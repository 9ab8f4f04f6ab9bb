/*
 * Keeps the points labels in step with the ledger in two ways. A change asked for here is shown at
 * once and sent to the ledger, which calls ChangeApplied when it has worked out the result; a
 * change made elsewhere is found by OnFrame, which compares the balance with shownBalance_. Both
 * paths share the change label, and changesShown_ tells which change currently holds it.
 */
#include "points/header_script.hpp"

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/registration.hpp"
#include "engine/world.hpp"
#include "platform/services.hpp"
#include "points/points_ledger.hpp"
#include "points/popup_panels.hpp"
#include "preferences/audio_controller.hpp"
#include "state/game_state.hpp"
#include "state/scene_catalogue.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

using state::GameState;

engine::Slot<HeaderScript> HeaderScript::instance;

void HeaderScript::OnCreate() { engine::TakeSlotIfEmpty(this, instance); }

int HeaderScript::GetPoints() { return PointsLedger::Balance(); }

void HeaderScript::OnStart() {
    shownBalance_ = GetPoints();
    if (pointsText) pointsText->text = std::to_string(shownBalance_);
    if (levelNumberText) {
        int level = caseNumber ? caseNumber() : 0;
        levelNumberText->text = std::to_string(level) + " / " +
                                std::to_string(state::StoredNumbers::Read(platform::Services::Store(),
                                                                          GameState::kNumberOfLevels, 0));
    }
}

// A balance written straight into the store by another screen shows on the next frame, and so
// does the change it made.
void HeaderScript::OnFrame() {
    int balance = GetPoints();
    if (balance != shownBalance_) {
        // With 10 shown and 15 stored, the label reads +5. ShowChange must come first, as it
        // raises the count that the timer below is given.
        ShowChange(balance - shownBalance_);
        StartSequence(HideChangeLater(changesShown_));
    }
    shownBalance_ = balance;
    if (pointsText) pointsText->text = std::to_string(balance);
}

void HeaderScript::ShowChange(int delta) {
    if (!pointChangeText || delta == 0) return;
    ++changesShown_;
    pointChangeText->text = (delta > 0 ? "+" : "-") + std::to_string(delta > 0 ? delta : -delta);
    pointChangeText->color = delta > 0 ? gainColor : lossColor;
    pointChangeText->GetObject().SetActive(true);
}

// If change 4 starts a timer and change 5 appears before it ends, the timer holds 4 against a
// count of 5 and leaves the label alone.
engine::Sequence HeaderScript::HideChangeLater(int shown) {
    co_await engine::WaitRealSeconds{kChangeShownFor};
    // A later change keeps the label for its own time.
    if (shown == changesShown_ && pointChangeText) pointChangeText->GetObject().SetActive(false);
}

// Recording the balance keeps OnFrame from seeing a difference and announcing the same change
// again. After a spend of 4 from 10 this gets 6, and the next frame compares 6 with 6 and only
// rewrites the points text.
void HeaderScript::ChangeApplied(int balance) {
    shownBalance_ = balance;
    if (pointChangeText) pointChangeText->GetObject().SetActive(false);
}

// The line follows the request, which has put the reward on the disk by then.
void HeaderScript::AddPoints(int newPoints) {
    UpdatePoints(newPoints, "add");
    engine::Log::Info("add points " + std::to_string(newPoints));
}

void HeaderScript::RemovePoints(int newPoints) { UpdatePoints(newPoints, "remove"); }

// The change shows at once, on the press that asked for it; the balance follows a second later.
void HeaderScript::UpdatePoints(int pointsChange, const std::string& operation) {
    PointsLedger::Operation op = PointsLedger::OperationFrom(operation);
    // The label shows the amount asked for, not the clamped result: spending 5 with 2 left reads
    // -5 while the balance ends at 0.
    ShowChange(op == PointsLedger::Operation::Add ? pointsChange : -pointsChange);
    PointsLedger::Request(pointsChange, op);
}

void HeaderScript::OnPointsAnimationComplete() {
    if (!pointChangeText) return;
    pointChangeText->color = engine::Color{255, 255, 255, 255};
    // ShowChange picks a colour for the next change but leaves the position alone, so the position
    // has to be set here.
    pointChangeText->GetObject().SetLocalPosition({0, -144});
}

void HeaderScript::OpenLevelScreen() {
    if (AdManager* ads = AdManager::Instance.Get()) ads->RequestNativeAdLevelMenu();
    AudioController::PlayClick();
    GetWorld().LoadScene(state::SceneCatalogue::kLevelMenu);
    if (AdManager* ads = AdManager::Instance.Get()) ads->HideBanner();
}

void HeaderScript::OpenShopMenu() { OpenShopPanel(); }

void HeaderScript::OpenShopPanel() {
    AudioController::PlayClick();
    if (PopupPanels* panels = PopupPanels::Instance.Get()) panels->OpenShopPanel();
}

void HeaderScript::CloseShopPanel() {
    AudioController::PlayClick();
    if (PopupPanels* panels = PopupPanels::Instance.Get()) panels->CloseShopPanel();
}

}  // namespace corvain
