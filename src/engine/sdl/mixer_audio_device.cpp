#include "engine/sdl/mixer_audio_device.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace engine::sdl {

namespace {
constexpr int kChannels = 16;
constexpr int kMaxChannels = 64;
constexpr int kMusicChannel = -2;  // the voice plays on the mixer's music stream
// The rate the game's sounds are made at: clips load without resampling.
constexpr int kRate = 22050;

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 512) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// A machine with no sound card and no sound server: asking the sound library anyway only fills
// stderr with its complaints, so go to the dummy driver at once.
bool NoSoundAnywhere() {
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER"))
        return false;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(runtime) + socket, ec)) return false;
    return true;
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    bool silent = NoSoundAnywhere();
    device->open_ = !silent && OpenMixer();
    if (!device->open_) {
        Log::Info(silent ? std::string("audio: no sound device here, using the dummy driver")
                         : std::string("audio: no output device (") + SDL_GetError() +
                               "), using the dummy driver");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        device->open_ = OpenMixer();
        if (!device->open_)
            Log::Error(std::string("audio: the dummy driver failed too, no sound: ") + SDL_GetError());
    }
    if (device->open_) {
        device->driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
        device->owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    }
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [clip, music] : music_)
        if (music) Mix_FreeMusic(music);
    for (auto& [clip, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    std::string path = Resources::PathOf(clip);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) Log::Error("audio clip '" + clip + "' does not load from " + path + ": " + Mix_GetError());
    chunks_.emplace(clip, chunk);
    return chunk;
}

Mix_Music* MixerAudioDevice::Music(const std::string& clip) {
    if (auto it = music_.find(clip); it != music_.end()) return it->second;
    // Opened, not decoded: the stream is read and converted as it plays.
    Mix_Music* music = Mix_LoadMUS(Resources::PathOf(clip).c_str());
    music_.emplace(clip, music);
    return music;
}

int MixerAudioDevice::Play(const std::string& clip, float volume, bool loop) {
    if (!open_) return -1;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && owner_.size() < kMaxChannels) {
        // Every channel busy: grow the mixer rather than drop the sound.
        owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2)), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(owner_.size())) return -1;
    Mix_Volume(channel, MixVolume(volume));
    // The voice that had this channel before has finished.
    if (int previous = owner_[static_cast<std::size_t>(channel)]) voices_.erase(previous);
    owner_[static_cast<std::size_t>(channel)] = 0;
    return channel;
}

int MixerAudioDevice::ChannelOf(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second;
}

void MixerAudioDevice::PlayOnce(const std::string& clip, float volume) { Play(clip, volume, false); }

int MixerAudioDevice::StartVoice(const std::string& clip, float volume, bool loop) {
    // A loop is music: streamed on the music stream while that is free, never loaded whole.
    if (open_ && loop && musicVoice_ == 0) {
        if (Mix_Music* music = Music(clip); music && Mix_PlayMusic(music, -1) == 0) {
            Mix_VolumeMusic(MixVolume(volume));
            musicVoice_ = nextVoice_++;
            voices_[musicVoice_] = kMusicChannel;
            return musicVoice_;
        }
    }
    int channel = Play(clip, volume, loop);
    if (channel < 0) return 0;
    int id = nextVoice_++;
    owner_[static_cast<std::size_t>(channel)] = id;
    voices_[id] = channel;
    return id;
}

void MixerAudioDevice::StopVoice(int voice) {
    int channel = ChannelOf(voice);
    if (channel == kMusicChannel) {
        Mix_HaltMusic();
        musicVoice_ = 0;
        voices_.erase(voice);
        return;
    }
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    owner_[static_cast<std::size_t>(channel)] = 0;
    voices_.erase(voice);
}

void MixerAudioDevice::PauseVoice(int voice, bool paused) {
    int channel = ChannelOf(voice);
    if (channel == kMusicChannel) {
        if (paused) {
            Mix_PauseMusic();
        } else {
            Mix_ResumeMusic();
        }
        return;
    }
    if (channel < 0) return;
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

bool MixerAudioDevice::VoicePlaying(int voice) const {
    int channel = ChannelOf(voice);
    if (channel == kMusicChannel) return Mix_PlayingMusic() && !Mix_PausedMusic();
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void MixerAudioDevice::SetVoiceVolume(int voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel == kMusicChannel) Mix_VolumeMusic(MixVolume(volume));
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace engine::sdl
