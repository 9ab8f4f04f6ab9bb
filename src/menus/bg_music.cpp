/*
 * Starts the background music when the stored switch allows it, starts or stops it on each switch
 * event while visible, and lets callers pause and resume it.
 */
#include "menus/bg_music.hpp"

#include "platform/services.hpp"
#include "preferences/profile_manager.hpp"
#include "state/game_state.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

void BGMusic::PlayIfEnabled() {
    if (bgAudio &&
        state::StoredNumbers::Read(platform::Services::Store(), state::GameState::kIsMusicEnabled, 0) == 0)
        bgAudio->Play();
}

void BGMusic::OnStart() { PlayIfEnabled(); }

void BGMusic::OnShow() {
    SubscribeWhileVisible(ProfileManager::OnMusicStatusChangedEvent,
                          [this](bool on) { OnMusicStatusChanged(on); });
}

void BGMusic::OnMusicStatusChanged(bool on) {
    PlayIfEnabled();
    if (!bgAudio) return;
    if (on) {
        bgAudio->Play();
    } else {
        bgAudio->Stop();
    }
}

void BGMusic::PauseBgMusic() {
    if (bgAudio && bgAudio->IsPlaying()) bgAudio->Pause();
}

// A source that is not playing is started here, whether paused or never played, but only while the
// profile exists and its music flag is on.
void BGMusic::ResumeBgMusic() {
    ProfileManager* profile = ProfileManager::Instance.Get();
    if (bgAudio && !bgAudio->IsPlaying() && profile && profile->isMusicEnabled) bgAudio->Play();
}

}  // namespace corvain
