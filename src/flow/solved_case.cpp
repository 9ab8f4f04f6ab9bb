/*
 * Writes a finished case's progress to the settings store, first the result and its count, then
 * the marks that lead to the next case.
 */
#include "flow/solved_case.hpp"

#include "engine/log.hpp"
#include "platform/services.hpp"
#include "state/game_state.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

using state::GameState;

void IncreaseNumberOfCompletedLevels() {
    platform::SettingsStore& store = platform::Services::Store();
    store.SetInt(GameState::kTotalCompletedLevels,
                 state::StoredNumbers::Read(store, GameState::kTotalCompletedLevels, 0) + 1);
}

void RecordSolvedCase(int n, SolvedBy by) {
    platform::SettingsStore& store = platform::Services::Store();
    if (by == SolvedBy::Revealed) {
        store.SetInt(GameState::EpisodeResult(n), 0);
        IncreaseNumberOfCompletedLevels();
    } else {
        // An existing result is left alone: a case revealed first and answered later keeps its 0
        // and isn't counted again.
        if (!store.HasKey(GameState::EpisodeResult(n))) {
            store.SetInt(GameState::EpisodeResult(n), 1);
            IncreaseNumberOfCompletedLevels();
        }
        engine::Log::Info("Max Complete Level " + std::to_string(n));
    }
    // Replaying case 205 with 210 stored keeps 210.
    if (state::StoredNumbers::Read(store, GameState::kMaxCompleteLevel, 0) < n)
        store.SetInt(GameState::kMaxCompleteLevel, n);
    store.SetInt(GameState::LevelComplete(n), 1);
    store.SetInt(GameState::EpisodeUnlock(n + 1), 1);
    // Unlike the maximum, this follows the case just finished, so replaying 205 sets it back to
    // 206.
    store.SetInt(GameState::kCurrentLevel, n + 1);
}

}  // namespace corvain
