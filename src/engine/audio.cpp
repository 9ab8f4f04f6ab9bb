/*
 * Plays sound through the world's AudioDevice, and supplies a recorder that acts as one by keeping
 * lists in memory. A source owns at most one device voice, whose id sits in voice_, with 0 meaning
 * none; Play replaces that voice, while Pause and SetVolume act on it. One-shots return no id, so
 * they may overlap and the source cannot stop them.
 */
#include "engine/audio.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace engine {

void RecordingAudioDevice::PlayOnce(const std::string& clip, float volume) {
    history_.push_back({clip, volume, false});
}

int RecordingAudioDevice::StartVoice(const std::string& clip, float volume, bool loop) {
    history_.push_back({clip, volume, loop});
    // A one-off voice of the recorder ends at once; a loop plays until stopped.
    voices_.push_back({nextId_, loop});
    return nextId_++;
}

void RecordingAudioDevice::StopVoice(int voice) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void RecordingAudioDevice::PauseVoice(int voice, bool paused) {
    for (Voice& v : voices_)
        if (v.id == voice) v.playing = !paused;
}

bool RecordingAudioDevice::VoicePlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == voice && v.playing; });
}

void RecordingAudioDevice::SetVoiceVolume(int, float) {}

void AudioSource::Play() {
    AudioDevice& device = GetWorld().Audio();
    // Ends the former voice before its id is overwritten; otherwise a loop would go on with
    // nothing left to stop it.
    if (voice_) device.StopVoice(voice_);
    voice_ = clip.empty() ? 0 : device.StartVoice(clip, volume, loop);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip) {
    if (!oneShotClip.empty()) GetWorld().Audio().PlayOnce(oneShotClip, volume);
}

void AudioSource::Stop() {
    if (voice_) GetWorld().Audio().StopVoice(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    // voice_ keeps its id, so Stop can still end the paused voice.
    if (voice_) GetWorld().Audio().PauseVoice(voice_, true);
}

bool AudioSource::IsPlaying() const { return voice_ && GetWorld().Audio().VoicePlaying(voice_); }

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice_) GetWorld().Audio().SetVoiceVolume(voice_, v);
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
