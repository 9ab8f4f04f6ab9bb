#include "points/header_script.hpp"

#include "ads/ad_manager.hpp"
#include "caseplay/gameplay_controller.hpp"
#include "engine/log.hpp"
#include "engine/registration.hpp"
#include "engine/world.hpp"
#include "menus/audio_controller.hpp"
#include "platform/services.hpp"
#include "points/points_ledger.hpp"
#include "points/popup_panels.hpp"
#include "state/game_state.hpp"
#include "state/scene_catalogue.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

using state::GameState;

engine::Slot<HeaderScript> HeaderScript::instance;

void HeaderScript::OnCreate() { engine::TakeSlotIfEmpty(this, instance); }

int HeaderScript::GetPoints() { return PointsLedger::Balance(); }

void HeaderScript::OnStart() {
    if (pointsText) pointsText->text = std::to_string(GetPoints());
    if (levelNumberText) {
        GameplayController* game = GameplayController::instance.Get();
        int level = game ? game->currentLevel : 0;
        levelNumberText->text = std::to_string(level) + " / " +
                                std::to_string(state::StoredNumbers::Read(platform::Services::Store(),
                                                                          GameState::kNumberOfLevels, 0));
    }
}

// A balance written straight into the store by another screen shows on the next frame.
void HeaderScript::OnFrame() {
    if (pointsText) pointsText->text = std::to_string(GetPoints());
}

void HeaderScript::AddPoints(int newPoints) {
    engine::Log::Info("add points " + std::to_string(newPoints));
    UpdatePoints(newPoints, "add");
}

void HeaderScript::RemovePoints(int newPoints) { UpdatePoints(newPoints, "remove"); }

void HeaderScript::UpdatePoints(int pointsChange, const std::string& operation) {
    PointsLedger::Request(pointsChange, PointsLedger::OperationFrom(operation));
}

void HeaderScript::OnPointsAnimationComplete() {
    if (!pointChangeText) return;
    pointChangeText->color = engine::Color{255, 255, 255, 255};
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
