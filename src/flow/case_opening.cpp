/*
 * Turns a description of how to open a case into one of three outcomes: the out-of-points warning,
 * the episode list, or the case's scene. The factories fill the same five fields in order, namely
 * the gate, whether it comes first, the case number and the two defaults, and Run then reads the
 * settings store and decides. No state is kept here between runs.
 */
#include "flow/case_opening.hpp"

#include "platform/services.hpp"
#include "points/points_ledger.hpp"
#include "points/popup_panels.hpp"
#include "state/game_state.hpp"
#include "state/scene_catalogue.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

using state::GameState;
using state::SceneCatalogue;

CaseOpening CaseOpening::Boot(int startLevel, int totalLevels) {
    return {Gate::StoredPoints, true, std::nullopt, startLevel, totalLevels};
}

CaseOpening CaseOpening::PlayButton() {
    return {Gate::StoredPoints, true, std::nullopt, GameState::kCurrentLevelDefaultPlay,
            GameState::kNumberOfLevelsDefaultPlay};
}

// With finishedCase 210 the case is 211. As the number is given, the stored "Current Level" isn't
// read and the 0 default has no effect.
CaseOpening CaseOpening::NextCase(int finishedCase) {
    return {Gate::Balance, false, finishedCase + 1, 0, GameState::kNumberOfLevelsDefaultPlay};
}

CaseOpening CaseOpening::FinishedPanel() { return {Gate::None, true, std::nullopt, 0, 0}; }

CaseOpening CaseOpening::RatePrompt() {
    return {Gate::Balance, true, std::nullopt, 0, GameState::kNumberOfLevelsDefaultPlay};
}

CaseOpening CaseOpening::RateBack() {
    return {Gate::None, true, std::nullopt, 0, GameState::kNumberOfLevelsDefaultPlay};
}

bool CaseOpening::Run(engine::World& world) const {
    platform::SettingsStore& store = platform::Services::Store();
    auto outOfPoints = [&] {
        switch (gate) {
            case Gate::StoredPoints:
                return state::StoredNumbers::Read(store, GameState::kPoints, GameState::kPointsDefault) <= 0;
            case Gate::Balance:
                return PointsLedger::Balance() <= 0;
            case Gate::None:
                break;
        }
        return false;
    };
    // The result is false even with no PopupPanels registered; then nothing is shown and nothing
    // loads.
    auto warn = [] {
        if (PopupPanels* panels = PopupPanels::Instance.Get()) panels->ShowWarningPanel();
        return false;
    };

    // The two gate tests use opposite values of gateFirst, so a run checks the points at most
    // once.
    if (gateFirst && outOfPoints()) return warn();
    int total = state::StoredNumbers::Read(store, GameState::kNumberOfLevels, totalDefault);
    // Whatever the number came from, a case below the first has no scene; open the first instead.
    int current = state::StoredNumbers::Clamp(
        GameState::kCurrentLevel,
        caseNumber ? *caseNumber
                   : state::StoredNumbers::Read(store, GameState::kCurrentLevel, currentDefault));
    // The comparison is strict: with a total of 400, case 400 still opens and 401 leads to the
    // list.
    if (current > total) {
        world.LoadScene(SceneCatalogue::kLevelMenu);
        return true;
    }
    if (!gateFirst && outOfPoints()) return warn();
    world.LoadScene(SceneCatalogue::SceneForCase(current));
    return true;
}

}  // namespace corvain
