#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.hpp"

namespace engine::sdl {

// Sound through SDL_mixer at the rate the game's clips are made at: clips are paths under
// assets/, loaded once; each voice is a mixer channel. A loop (the music) streams from its file
// on the music stream, so nothing long is decoded at load; a second loop at once takes a channel. Without an
// output device it plays to SDL's dummy driver (one log line), and should even that fail it stays silent:
// sound never stops a start.
class MixerAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;

    void PlayOnce(const std::string& clip, float volume) override;
    int StartVoice(const std::string& clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    void PauseVoice(int voice, bool paused) override;
    bool VoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;

    bool Silent() const { return !open_; }
    const std::string& Driver() const { return driver_; }

private:
    MixerAudioDevice() = default;
    Mix_Chunk* Chunk(const std::string& clip);
    int Play(const std::string& clip, float volume, bool loop);  // the channel, or -1
    int ChannelOf(int voice) const;
    Mix_Music* Music(const std::string& clip);  // nullptr when it cannot be streamed

    bool open_ = false;
    std::string driver_;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed to load, reported once
    std::vector<int> owner_;                    // voice id per channel, 0 for a one-shot
    std::map<int, int> voices_;                 // voice id -> channel
    std::map<std::string, Mix_Music*> music_;
    int musicVoice_ = 0;  // the voice on the music stream, 0 when it is free
    int nextVoice_ = 1;
};

}  // namespace engine::sdl
