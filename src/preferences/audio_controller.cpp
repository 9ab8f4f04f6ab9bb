/*
 * Plays sound effects through one audio source, asking ProfileManager for the sound switch on each
 * call, so a toggle counts from the next effect. Without a profile manager or a source, effects
 * are skipped.
 */
#include "preferences/audio_controller.hpp"

#include "engine/object.hpp"
#include "engine/registration.hpp"
#include "preferences/profile_manager.hpp"

namespace corvain {

engine::Slot<AudioController> AudioController::Instance;

void AudioController::OnCreate() {
    if (!engine::RegisterService(this, Instance)) return;
    // A source assigned beforehand is kept.
    if (!source) source = GetObject().GetComponent<engine::AudioSource>();
}

void AudioController::PlayClapSound() {
    ProfileManager* profile = ProfileManager::Instance.Get();
    // Returning before SetVolume leaves the volume untouched while sound is off.
    if (!profile || !profile->isSoundEnabled || !source) return;
    source->SetVolume(0.5f);
    source->PlayOneShot(clapSound);
}

void AudioController::Play(const std::string& clip) {
    ProfileManager* profile = ProfileManager::Instance.Get();
    if (!profile || !profile->isSoundEnabled || !source) return;
    source->PlayOneShot(clip);
}

}  // namespace corvain
