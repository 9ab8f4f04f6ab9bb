/*
 * Handles the rating screen, from the chosen star to the next case. Rate reads the number from the
 * selected control's name and paints the stars; one to three closes the screen after half a
 * second, four or five brings up rateButton. CloseRate and RateUs both end in ContinuePlay, which
 * hands over to CaseOpening, but RateUs first records the rating and opens the store page.
 */
#include "menus/rate_controller.hpp"

#include <charconv>

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "flow/case_opening.hpp"
#include "platform/services.hpp"
#include "preferences/audio_controller.hpp"
#include "state/game_state.hpp"
#include "state/scene_catalogue.hpp"

namespace corvain {

void RateController::Rate() {
    engine::Object* selected = GetWorld().SelectedControl();
    std::string name = selected ? selected->Name() : std::string();
    int k = 0;
    // The whole name must be a number: "4" gives 4, while "4b", an empty name or a number too
    // large for int ends as 0 and is turned away below.
    auto [at, error] = std::from_chars(name.data(), name.data() + name.size(), k);
    if (error != std::errc{} || at != name.data() + name.size()) k = 0;
    engine::Log::Info("rateNumber" + std::to_string(k));
    if (k < 1 || k > 5) return;
    engine::Image* stars[] = {rate1, rate2, rate3, rate4, rate5};
    // Up to the chosen one: a lower second choice empties the stars above it.
    for (int i = 0; i < 5; ++i)
        if (stars[i]) stars[i]->picture = i < k ? rate : noRate;
    AudioController* audio = AudioController::Instance.Get();
    if (k <= 3) {
        StartSequence(CloseLater());
        return;
    }
    // Comes before the audio test, so a missing AudioController costs the sound but not the
    // button.
    if (rateButton) rateButton->SetActive(true);
    if (!audio) return;
    if (k == 5)
        audio->PlayClapSound();
    else
        audio->PlayWrongAnswerSound();
}

engine::Sequence RateController::CloseLater() {
    co_await engine::WaitSeconds{0.5};
    CloseRate();
    // Looked up anew after the wait and CloseRate, since the controller Rate found may be gone by
    // then.
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlayWrongAnswerSound();
}

void RateController::ContinuePlay() {
    // Past the last case the episode list opens: no case scene exists there.
    CaseOpening::RatePrompt().Run(GetWorld());
}

void RateController::CloseRate() {
    AudioController::PlayClick();
    if (rateButton) rateButton->SetActive(false);
    ContinuePlay();
}

void RateController::RateUs() {
    platform::Services::Store().SetInt(state::GameState::kRated, 1);
    AudioController::PlayClick();
    platform::Device& device = platform::Services::GetDevice();
    device.OpenAddress(storePagePrefix + device.PackageId());
    ContinuePlay();
}

void RateController::TryAgain() {
    AudioController::PlayClick();
    GetWorld().LoadScene(state::SceneCatalogue::kRate);
}

void RateController::OnBackBuuttonPressed() {
    AudioController::PlayClick();
    CaseOpening::RateBack().Run(GetWorld());
    if (AdManager* ads = AdManager::Instance.Get()) ads->HideBanner();
}

engine::Sequence RateController::OpenRatePanel() {
    co_await engine::WaitSeconds{0.2};
    if (rateButton) rateButton->SetActive(true);
}

}  // namespace corvain
