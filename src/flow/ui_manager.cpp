/*
 * Drives a finished panel whose play button appears one second after creation. Continue reads the
 * stored current level and either loads the rating scene or asks for an interstitial and runs the
 * shared case opening; the banner is hidden in both cases.
 */
#include "flow/ui_manager.hpp"

#include <algorithm>

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "flow/case_opening.hpp"
#include "platform/services.hpp"
#include "preferences/audio_controller.hpp"
#include "state/game_state.hpp"
#include "state/scene_catalogue.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

using state::GameState;

void UIManager::OnCreate() {
    if (playBtn) playBtn->SetActive(false);
    // Replaces whatever the list held before creation.
    rateLevels = {210, 225, 235};
    StartSequence(ShowPlayButton());
}

engine::Sequence UIManager::ShowPlayButton() {
    co_await engine::WaitSeconds{1.0};
    if (playBtn) playBtn->SetActive(true);
}

void UIManager::GoToHome() {
    engine::Log::Info("home");
    GetWorld().LoadScene(state::SceneCatalogue::kMainMenu);
}

void UIManager::GoToLevels() {
    engine::Log::Info("levels");
    GetWorld().LoadScene(state::SceneCatalogue::kLevelMenu);
}

void UIManager::Continue() {
    platform::SettingsStore& store = platform::Services::Store();
    // An absent level reads as 0, which is not a rate case.
    int c = state::StoredNumbers::Read(store, GameState::kCurrentLevel, 0);
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlayButtonClickSound();
    bool rateCase = std::find(rateLevels.begin(), rateLevels.end(), c) != rateLevels.end();
    // With level 210 and no stored rating the rating scene loads; with level 211, or once the
    // rating flag is 1, play goes on.
    if (rateCase && state::StoredNumbers::Read(store, GameState::kRated, 0) != 1) {
        GetWorld().LoadScene(state::SceneCatalogue::kRate);
    } else {
        if (AdManager* ads = AdManager::Instance.Get()) ads->ShowInterstitial();
        engine::Log::Info("current level" + std::to_string(c));
        // The level read above serves only the rating test and the log; it is not passed on.
        CaseOpening::FinishedPanel().Run(GetWorld());
    }
    if (AdManager* ads = AdManager::Instance.Get()) ads->HideBanner();
}

}  // namespace corvain
