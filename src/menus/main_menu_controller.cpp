/*
 * Prepares the stored progress when the menu starts, then answers its buttons and the back key.
 * OnStart seeds the store and, on a first visit, starts a sequence that opens the language panel a
 * second later. The panel handlers hide crossPromo while the quit or language panel is up and show
 * it again on closing. DisableHomeScreen triggers the exit animations and reaches the level menu
 * scene through HandOver and ActivateGamePlay, while the play button goes through CaseOpening. The
 * ad manager may be absent, so each use tests for it.
 */
#include "menus/main_menu_controller.hpp"

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "flow/case_opening.hpp"
#include "platform/services.hpp"
#include "preferences/audio_controller.hpp"
#include "state/game_state.hpp"
#include "state/scene_catalogue.hpp"

namespace corvain {

using state::GameState;

engine::Slot<MainMenuController> MainMenuController::Instance;

namespace {
// A panel left unset is skipped, so the handlers can call this without testing their pointers.
void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
void Trigger(engine::Object* object, const char* trigger) {
    if (!object) return;
    if (auto* animator = object->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}
}  // namespace

void MainMenuController::OnCreate() { Instance = this; }

void MainMenuController::OnStart() {
    engine::Log::Info("quillby 2");
    platform::SettingsStore& store = platform::Services::Store();
    store.SetInt(GameState::kNumberOfLevels, kLevels);
    // This one key stands for the whole seeding: once it exists, stored progress is left alone.
    // Removing it would reset the language, the highest completed level and the cases from
    // kFirstCase to 400 on the next start.
    if (!store.HasKey(GameState::EpisodeUnlock(GameState::kFirstCase))) {
        platform::Services::Localisation().SetCurrentLanguage("English");
        store.SetInt(GameState::kMaxCompleteLevel, 0);
        int levels = store.GetInt(GameState::kNumberOfLevels, kLevels);
        for (int n = GameState::kFirstCase; n <= levels; ++n) {
            store.SetInt(GameState::EpisodeUnlock(n), 0);
            store.SetInt(GameState::LevelComplete(n), 0);
        }
    }
    if (!store.HasKey(GameState::kShowVideo)) store.SetInt(GameState::kShowVideo, 1);
    if (!store.HasKey(GameState::kInitialized)) StartSequence(FirstVisitLanguage());
    // Runs on each start, after the seeding, so that a zero written there for cases 201 to 205
    // does not last.
    for (int n = kAlwaysOpenFirst; n <= kAlwaysOpenLast; ++n) store.SetInt(GameState::EpisodeUnlock(n), 1);
    if (hatScroll) {
        hatScroll->numberOfSteps = 10;
        // One completed level is one hundredth of the bar: 37 completed give 0.37, and 100 give
        // 1.0.
        hatScroll->SetValue(static_cast<float>(store.GetInt(GameState::kTotalCompletedLevels, 0)) * 0.01f);
    }
    if (AdManager* ads = AdManager::Instance.Get()) {
        ads->RequestInterstitialVideo();
        ads->HideBanner();
    }
}

void MainMenuController::OnFrame() {
    if (!GetWorld().GetInput().BackKeyDown()) return;
    // A second press leaves the prompt open; QuitNo is what hides it.
    SetShown(quitPanel, true);
    SetShown(crossPromo, false);
}

engine::Sequence MainMenuController::FirstVisitLanguage() {
    co_await engine::WaitSeconds{1.0};
    SetShown(crossPromo, false);
    SetShown(chooseLanguagePanel, true);
    platform::SettingsStore& store = platform::Services::Store();
    store.SetInt(GameState::kPoints, GameState::kFirstRunPoints);
    // Written only after the wait, so a first launch cut off within that second shows the panel
    // again next time.
    store.SetInt(GameState::kInitialized, 1);
}

void MainMenuController::OnPlayButtonPressed() {
    AudioController::PlayClick();
    platform::SettingsStore& store = platform::Services::Store();
    // The points only decide whether these log lines appear; CaseOpening runs whatever the
    // balance.
    if (store.GetInt(GameState::kPoints, GameState::kPointsDefault) > 0) {
        engine::Log::Info(
            "currentLevel " +
            std::to_string(store.GetInt(GameState::kCurrentLevel, GameState::kCurrentLevelDefaultPlay)));
        engine::Log::Info("levels " + std::to_string(store.GetInt(GameState::kNumberOfLevels,
                                                                  GameState::kNumberOfLevelsDefaultPlay)));
    }
    // Past the last case this opens the episode list: the scene "levels" does not exist.
    CaseOpening::PlayButton().Run(GetWorld());
}

void MainMenuController::DisableHomeScreen() {
    if (AdManager* ads = AdManager::Instance.Get()) ads->RequestNativeAdLevelMenu();
    Trigger(btnPlay, "Exit");
    Trigger(header, "Exit");
    StartSequence(HandOver());
}

engine::Sequence MainMenuController::HandOver() {
    // The short wait puts a gap between the two Exit triggers and the scene load, which would
    // otherwise follow at once.
    co_await engine::WaitSeconds{0.05};
    ActivateGamePlay();
}

void MainMenuController::ActivateGamePlay() {
    GetWorld().LoadScene(state::SceneCatalogue::kLevelMenu);
    if (AdManager* ads = AdManager::Instance.Get()) ads->HideBanner();
}

void MainMenuController::OnRulesButtonPress() {
    AudioController::PlayClick();
    SetShown(rulesPanel, true);
}

void MainMenuController::CloseRulesPanel() {
    AudioController::PlayClick();
    SetShown(rulesPanel, false);
}

void MainMenuController::LanguageButtonPressed() {
    AudioController::PlayClick();
    SetShown(chooseLanguagePanel, true);
    SetShown(crossPromo, false);
}

void MainMenuController::CloseLanguagePanel() {
    SetShown(chooseLanguagePanel, false);
    SetShown(crossPromo, true);
}

void MainMenuController::QuitYes() {
    // The ad service ends the app once its exit ad closes, or at once when none is ready.
    if (AdManager* ads = AdManager::Instance.Get())
        ads->ShowInterstitialVideo();
    else
        GetWorld().RequestQuit();
}

void MainMenuController::QuitNo() {
    SetShown(quitPanel, false);
    SetShown(crossPromo, true);
}

void MainMenuController::OnMoreGamesPressed() {
    AudioController::PlayClick();
    SetShown(orrinvalePanel, true);
}

void MainMenuController::GoToInstagram() { platform::Services::GetDevice().OpenAddress(instagramAddress); }
void MainMenuController::GoToFacebook() { platform::Services::GetDevice().OpenAddress(facebookAddress); }
void MainMenuController::GoToYoutube() { platform::Services::GetDevice().OpenAddress(youtubeAddress); }
void MainMenuController::OpenPexmoorPlayStore() {
    platform::Services::GetDevice().OpenAddress(pexmoorAddress);
}

void MainMenuController::SetIsGreedyGame(const std::string& isGreedyGame) {
    // Only the exact text "true" gives 1; "True", "1" and an empty string all store 0.
    int flag = isGreedyGame == "true" ? 1 : 0;
    engine::Log::Info("gg value " + std::to_string(flag));
    platform::SettingsStore& store = platform::Services::Store();
    store.SetInt(GameState::kIsGreedyGame, flag);
    engine::Log::Info("gg value " + std::to_string(store.GetInt(GameState::kIsGreedyGame, 0)));
}

engine::Sequence MainMenuController::ActivatePlayButton() {
    co_await engine::WaitSeconds{0.5};
    SetShown(playButton, true);
}

}  // namespace corvain
