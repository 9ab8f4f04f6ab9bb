#include "points/points_ledger.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/registration.hpp"
#include "platform/services.hpp"
#include "points/header_script.hpp"
#include "state/game_state.hpp"

namespace corvain {

engine::Slot<PointsLedger> PointsLedger::Instance;

void PointsLedger::OnCreate() { engine::RegisterService(this, Instance); }

void PointsLedger::Request(int pointsChange, const std::string& operation) {
    if (PointsLedger* ledger = Instance.Get()) {
        ledger->StartSequence(ledger->Apply(pointsChange, operation));
    } else {
        ApplyNow(pointsChange, operation);
    }
}

engine::Sequence PointsLedger::Apply(int pointsChange, std::string operation) {
    co_await engine::WaitRealSeconds{kDelay};
    ApplyNow(pointsChange, operation);
}

void PointsLedger::ApplyNow(int pointsChange, const std::string& operation) {
    platform::SettingsStore& store = platform::Services::Store();
    HeaderScript* header = HeaderScript::instance.Get();
    // With a live header its balance is current; without one the store is.
    int points = header ? HeaderScript::points
                        : store.GetInt(state::GameState::kPoints, state::GameState::kPointsDefault);
    if (operation == "add") {
        engine::Log::Info("add points " + std::to_string(pointsChange));
        points += pointsChange;
    } else {
        points -= pointsChange;
        if (points < 0) points = 0;
    }
    HeaderScript::points = points;
    store.SetInt(state::GameState::kPoints, points);
    if (header && header->pointChangeText) header->pointChangeText->GetObject().SetActive(false);
}

}  // namespace corvain
