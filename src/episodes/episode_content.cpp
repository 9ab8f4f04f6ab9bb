/*
 * Paints one episode tile from the settings store and passes its presses on. The list hands over a
 * case number through SetEpisodeUI, which repaints at once; each later showing repaints again, so
 * stored unlocks and results reach a tile that is already built. Opening a case goes to the list
 * and the rewarded unlock goes to the ad manager, both looked up through their slots and skipped
 * when a slot is empty.
 */
#include "episodes/episode_content.hpp"

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "episodes/level_controller.hpp"
#include "localisation/localization_extention.hpp"
#include "platform/services.hpp"
#include "preferences/profile_manager.hpp"
#include "state/game_state.hpp"

namespace corvain {

using state::GameState;

void EpisodeContent::SetEpisodeUI(int _episodeNumber, const std::string& episodeName) {
    // Holds only until the Refresh below, which puts the bare number in the same label: case 251
    // reads "251".
    if (txtEpisodeName) txtEpisodeName->text = episodeName;
    episodeNumber = _episodeNumber;
    isInitialized = true;
    Refresh();
}

void EpisodeContent::Refresh() {
    // A tile shown before SetEpisodeUI still has number -1, so it keeps its prefab look.
    if (!isInitialized) return;
    platform::SettingsStore& store = platform::Services::Store();
    // Only exactly 1 opens a case; any other stored value keeps it locked.
    bool unlocked = store.GetInt(GameState::EpisodeUnlock(episodeNumber), 0) == 1;
    if (unlocked) {
        if (lockGameObject) lockGameObject->SetActive(false);
        if (currentLevelBg) currentLevelBg->SetActive(true);
    } else {
        if (lockGameObject) lockGameObject->SetActive(true);
        if (rays) rays->SetActive(false);
    }
    if (txtEpisodeName) {
        txtEpisodeName->text = std::to_string(episodeNumber);
        if (platform::Services::Localisation().CurrentLanguage() == "Bangla")
            if (ProfileManager* profile = ProfileManager::Instance.Get())
                txtEpisodeName->font = profile->banglaFont;
    }
    const bool current = episodeNumber == store.GetInt(GameState::kCurrentLevel, 0);
    // Comes after the lock branch and overrides its rays: a current case that is still locked
    // shows both the lock and the rays.
    if (current) {
        if (currentLevelBg) currentLevelBg->SetActive(false);
        if (rays) rays->SetActive(true);
    }
    // How a finished case ended, or the current one's own look, on open tiles (a lock covers them).
    const std::string result = GameState::EpisodeResult(episodeNumber);
    // -1 stands for no ending. Endings are tested before the current case below, so a current case
    // with a stored 1 gets solvedLook, not currentLook.
    const int ended = store.HasKey(result) ? store.GetInt(result, -1) : -1;
    const Look* look = !unlocked    ? nullptr
                       : ended == 1 ? &solvedLook
                       : ended == 0 ? &revealedLook
                       : current    ? &currentLook
                                    : nullptr;
    if (stateMark) {
        stateMark->SetActive(look != nullptr);
        if (look) {
            if (auto* band = stateMark->GetComponent<engine::Image>()) band->color = look->band;
            if (auto* caption = stateMark->FindComponentInChildren<engine::Label>(true))
                LocalizationExtention::SetTag(*caption, look->tag);
        }
    }
    // Needs both conditions, so a locked current case keeps the plain number colour although its
    // rays are on.
    if (txtEpisodeName) txtEpisodeName->color = unlocked && current ? currentNumberColor : numberColor;
}

void EpisodeContent::OnOpenEpisodeButtoPressed() {
    engine::Log::Info("episode number " + std::to_string(episodeNumber));
    if (LevelController* list = LevelController::instance.Get()) list->OpenLevelScreen(episodeNumber);
}

void EpisodeContent::WatchAdToUnlockLevel() {
    LevelController* list = LevelController::instance.Get();
    // The number comes from the list's last unlock request, not from this tile; without a list it
    // is 0.
    int m = list ? list->unlockEpisodeNumber : 0;
    engine::Log::Info(" LevelController.instance.unlockEpisodeNumber " + std::to_string(m));
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowRewardedUnlockLevel(m);
}

}  // namespace corvain
