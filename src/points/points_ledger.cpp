#include "points/points_ledger.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/registration.hpp"
#include "platform/services.hpp"
#include "points/header_script.hpp"
#include "state/game_state.hpp"

namespace corvain {

using state::GameState;

engine::Slot<PointsLedger> PointsLedger::Instance;

void PointsLedger::OnCreate() {
    if (!engine::RegisterService(this, Instance)) return;
    balance_ = platform::Services::Store().GetInt(GameState::kPoints, GameState::kPointsDefault);
}

int PointsLedger::Balance() {
    platform::SettingsStore& store = platform::Services::Store();
    PointsLedger* ledger = Instance.Get();
    if (!ledger) return store.GetInt(GameState::kPoints, GameState::kPointsDefault);
    ledger->balance_ = store.GetInt(GameState::kPoints, ledger->balance_);
    return ledger->balance_;
}

void PointsLedger::Request(int pointsChange, Operation operation) {
    if (PointsLedger* ledger = Instance.Get()) {
        ledger->StartSequence(ledger->Apply(pointsChange, operation));
    } else {
        ApplyNow(pointsChange, operation);
    }
}

engine::Sequence PointsLedger::Apply(int pointsChange, Operation operation) {
    co_await engine::WaitRealSeconds{kDelay};
    ApplyNow(pointsChange, operation);
}

void PointsLedger::ApplyNow(int pointsChange, Operation operation) {
    int points = Balance();
    if (operation == Operation::Add) {
        engine::Log::Info("add points " + std::to_string(pointsChange));
        points += pointsChange;
    } else {
        points -= pointsChange;
        if (points < 0) points = 0;
    }
    if (PointsLedger* ledger = Instance.Get()) ledger->balance_ = points;
    platform::Services::Store().SetInt(GameState::kPoints, points);
    if (HeaderScript* header = HeaderScript::instance.Get()) header->ChangeApplied(points);
}

}  // namespace corvain
