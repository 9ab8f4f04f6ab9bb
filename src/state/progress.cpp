/*
 * Looks only at which keys exist, first by asking for the fixed ones and then by walking the
 * entries for the numbered ones; no value is read.
 */
#include "state/progress.hpp"

#include <string>

#include "state/game_state.hpp"

namespace state {

bool HasProgress(const platform::SettingsStore& store) {
    for (const char* key :
         {GameState::kCurrentLevel, GameState::kMaxCompleteLevel, GameState::kTotalCompletedLevels,
          GameState::kLastPlayedLevel, GameState::kNumberOfLevels, GameState::kStartLevel})
        if (store.HasKey(key)) return true;
    // The walk below would find this key too; asking first spares it once the first case is
    // unlocked.
    if (store.HasKey(GameState::EpisodeUnlock(GameState::kFirstCase))) return true;
    for (const platform::SettingsStore::Entry& entry : store.Entries()) {
        const std::string& key = entry.key;
        if (key.starts_with("Level complete ")) return true;
        if (key.starts_with("Episode ") && (key.ends_with(" unlock") || key.ends_with(" result")))
            return true;
    }
    return false;
}

}  // namespace state
