/*
 * Runs the finished-case panel. It hides itself on creation, and ShowNextLevelPanel brings it up;
 * its first showing starts the one-second wait for the continue button. The two exits load a
 * scene, hide the banner and ask for an interstitial, while Continue leaves the work to
 * onContinue.
 */
#include "flow/next_level_panel.hpp"

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "state/scene_catalogue.hpp"

namespace corvain {

engine::Slot<NextLevelPanel> NextLevelPanel::instance;

namespace {
void HideBanner() {
    if (AdManager* ads = AdManager::Instance.Get()) ads->HideBanner();
}
void AskForInterstitial() {
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowInterstitial();
}
}  // namespace

void NextLevelPanel::OnCreate() {
    // Set unconditionally, so the slot refers to the panel created last.
    instance = this;
    GetObject().SetActive(false);
    if (playBtn) playBtn->SetActive(false);
}

void NextLevelPanel::OnShow() {
    // A later showing does not start the wait again.
    if (shownOnce_) return;
    shownOnce_ = true;
    StartSequence(ShowPlayButton());
}

engine::Sequence NextLevelPanel::ShowPlayButton() {
    co_await engine::WaitSeconds{1.0};
    if (playBtn) playBtn->SetActive(true);
}

void NextLevelPanel::ShowNextLevelPanel() { GetObject().SetActive(true); }

void NextLevelPanel::GoToHome() {
    GetWorld().LoadScene(state::SceneCatalogue::kMainMenu);
    HideBanner();
    AskForInterstitial();
}

void NextLevelPanel::GoToLevels() {
    GetWorld().LoadScene(state::SceneCatalogue::kLevelMenu);
    HideBanner();
    AskForInterstitial();
}

void NextLevelPanel::Continue() {
    if (onContinue) onContinue();
}

}  // namespace corvain
