#include "flow/bootstrap_controller.hpp"

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "flow/case_opening.hpp"
#include "flow/save_notice.hpp"
#include "platform/services.hpp"
#include "state/game_state.hpp"
#include "state/progress.hpp"

namespace corvain {

using state::GameState;

void BootstrapController::OnCreate() {
    std::vector<SaveNotice::Sentence> sentences = SaveNotice::SentencesFor(platform::Services::Store());
    if (!sentences.empty() && notice) {
        engine::World& world = GetWorld();
        engine::Object* shown = world.Instantiate(notice, world.Overlay(), false);
        if (SaveNotice* panel = shown->GetComponent<SaveNotice>()) panel->Say(std::move(sentences));
    }
    StartSequence(LoadYourAsyncScene());
}

void BootstrapController::InitializeGame() {
    platform::SettingsStore& store = platform::Services::Store();
    if (!state::HasProgress(store)) {
        engine::Log::Info("boot: fresh install, seeding cases " + std::to_string(startLevel) + " to " +
                          std::to_string(totalLevels));
        store.SetInt(GameState::kNumberOfLevels, totalLevels);
        store.SetInt(GameState::kStartLevel, startLevel);
        store.SetInt(GameState::kCurrentLevel, startLevel);
        platform::Services::Localisation().SetCurrentLanguage("English");
        store.SetInt(GameState::kMaxCompleteLevel, 0);
        for (int n = startLevel; n <= totalLevels; ++n) {
            store.SetInt(GameState::EpisodeUnlock(n), 0);
            store.SetInt(GameState::LevelComplete(n), 0);
        }
    }
    if (!store.HasKey(GameState::kShowVideo)) store.SetInt(GameState::kShowVideo, 1);
    store.SetInt(GameState::EpisodeUnlock(startLevel), 1);

    if (AdManager* ads = AdManager::Instance.Get()) {
        ads->RequestInterstitialVideo();
        ads->HideBanner();
    }
}

engine::Sequence BootstrapController::LoadYourAsyncScene() {
    InitializeGame();
    co_await engine::WaitSeconds{1.0};

    if (!CaseOpening::Boot(startLevel, totalLevels).Run(GetWorld()))
        engine::Log::Info("boot: out of points, staying on the boot screen");
}

}  // namespace corvain
