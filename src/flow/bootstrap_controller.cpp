/*
 * Takes the app from launch to its current case. OnCreate puts up the save notice if there is
 * anything to say, then starts a sequence that prepares the store, waits a second and runs the
 * boot opening. When that run reports false, the sequence checks MayGoOn frame by frame and
 * finally runs the opening again without its gate.
 */
#include "flow/bootstrap_controller.hpp"

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "flow/case_opening.hpp"
#include "flow/save_notice.hpp"
#include "platform/services.hpp"
#include "points/points_ledger.hpp"
#include "points/popup_panels.hpp"
#include "state/game_state.hpp"
#include "state/progress.hpp"

namespace corvain {

using state::GameState;

void BootstrapController::OnCreate() {
    std::vector<SaveNotice::Sentence> sentences = SaveNotice::SentencesFor(platform::Services::Store());
    if (!sentences.empty() && notice) {
        engine::World& world = GetWorld();
        // The overlay is kept across scene loads, so the notice outlives the boot screen.
        engine::Object* shown = world.Instantiate(notice, world.Overlay(), false);
        if (SaveNotice* panel = shown->GetComponent<SaveNotice>()) panel->Say(std::move(sentences));
    }
    StartSequence(LoadYourAsyncScene());
}

void BootstrapController::InitializeGame() {
    platform::SettingsStore& store = platform::Services::Store();
    // Only a store without progress is seeded, so a returning player's unlocks and results are not
    // reset. With 201 to 400, the loop writes two keys for each of 200 cases.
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
    // Outside the seeding, so a store that has progress but lacks this key gets it too, while a
    // value already there is kept.
    if (!store.HasKey(GameState::kShowVideo)) store.SetInt(GameState::kShowVideo, 1);
    // Must follow the seeding loop, which has just locked this same case with 0. It runs on every
    // boot, so the first case is always open.
    store.SetInt(GameState::EpisodeUnlock(startLevel), 1);

    if (AdManager* ads = AdManager::Instance.Get()) {
        ads->RequestInterstitialVideo();
        ads->HideBanner();
    }
}

engine::Sequence BootstrapController::LoadYourAsyncScene() {
    // Comes before the wait and the opening, so the store is ready when the case is chosen.
    InitializeGame();
    co_await engine::WaitSeconds{1.0};

    if (CaseOpening::Boot(startLevel, totalLevels).Run(GetWorld())) co_return;
    engine::Log::Info("boot: out of points, staying on the boot screen");
    // Held here for good, the player would be locked out of the game: once points come in, or
    // once the warning is put away with nothing it started still going, the boot goes on.
    while (!MayGoOn()) co_await engine::WaitFrames{1};
    engine::Log::Info("boot: going on from the out-of-points warning");
    CaseOpening goOn = CaseOpening::Boot(startLevel, totalLevels);
    // MayGoOn can be true with the balance still at 0, after the warning was put away; a points
    // gate would then stop this run as it stopped the first.
    goOn.gate = CaseOpening::Gate::None;
    goOn.Run(GetWorld());
}

bool BootstrapController::MayGoOn() {
    // A running ad or a pending points change comes first, because either may still alter the
    // balance. After that, points above 0 are enough even with a panel up. At 0 both the warning
    // and the shop must be down: a shop opened from the warning keeps the boot waiting. Panels
    // that do not exist count as down.
    if (AdManager* ads = AdManager::Instance.Get(); ads && ads->FullScreenAdBusy()) return false;
    if (PointsLedger::ChangesPending()) return false;
    if (PointsLedger::Balance() > 0) return true;
    PopupPanels* panels = PopupPanels::Instance.Get();
    auto shown = [](const engine::Object* panel) { return panel && panel->Visible(); };
    return !panels || (!shown(panels->warningInstantiated.Get()) && !shown(panels->shopInstantiated.Get()));
}

}  // namespace corvain
