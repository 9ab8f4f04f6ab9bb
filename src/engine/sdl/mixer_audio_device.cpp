#include "engine/sdl/mixer_audio_device.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace engine::sdl {

struct MixerAudioDevice::Api {
    int (*OpenAudio)(int, Uint16, int, int);
    void (*CloseAudio)();
    int (*AllocateChannels)(int);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
    void (*FreeChunk)(Mix_Chunk*);
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
    int (*Volume)(int, int);
    int (*HaltChannel)(int);
    void (*Pause)(int);
    void (*Resume)(int);
    int (*Playing)(int);
    int (*Paused)(int);
    Mix_Music* (*LoadMUS_RW)(SDL_RWops*, int);
    void (*FreeMusic)(Mix_Music*);
    int (*PlayMusic)(Mix_Music*, int);
    int (*VolumeMusic)(int);
    int (*HaltMusic)();
    void (*PauseMusic)();
    void (*ResumeMusic)();
    int (*PlayingMusic)();
    int (*PausedMusic)();
};

namespace {
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
constexpr int kChannels = 16;
constexpr int kMaxChannels = 64;
constexpr int kMusicChannel = -2;  // the voice plays on the mixer's music stream
// The rate the game's sounds are made at: clips load without resampling.
constexpr int kRate = 22050;

template <class F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

// The library stays loaded for the rest of the process, as it would if linked.
std::unique_ptr<MixerAudioDevice::Api> LoadApi(std::string& error) {
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        error = SDL_GetError();
        return nullptr;
    }
    auto api = std::make_unique<MixerAudioDevice::Api>();
    bool found =
        Find(library, "Mix_OpenAudio", api->OpenAudio) && Find(library, "Mix_CloseAudio", api->CloseAudio) &&
        Find(library, "Mix_AllocateChannels", api->AllocateChannels) &&
        Find(library, "Mix_LoadWAV_RW", api->LoadWAV_RW) && Find(library, "Mix_FreeChunk", api->FreeChunk) &&
        Find(library, "Mix_PlayChannelTimed", api->PlayChannelTimed) &&
        Find(library, "Mix_Volume", api->Volume) && Find(library, "Mix_HaltChannel", api->HaltChannel) &&
        Find(library, "Mix_Pause", api->Pause) && Find(library, "Mix_Resume", api->Resume) &&
        Find(library, "Mix_Playing", api->Playing) && Find(library, "Mix_Paused", api->Paused) &&
        Find(library, "Mix_LoadMUS_RW", api->LoadMUS_RW) && Find(library, "Mix_FreeMusic", api->FreeMusic) &&
        Find(library, "Mix_PlayMusic", api->PlayMusic) &&
        Find(library, "Mix_VolumeMusic", api->VolumeMusic) &&
        Find(library, "Mix_HaltMusic", api->HaltMusic) && Find(library, "Mix_PauseMusic", api->PauseMusic) &&
        Find(library, "Mix_ResumeMusic", api->ResumeMusic) &&
        Find(library, "Mix_PlayingMusic", api->PlayingMusic) &&
        Find(library, "Mix_PausedMusic", api->PausedMusic);
    if (!found) {
        error = SDL_GetError();
        return nullptr;
    }
    return api;
}

bool OpenMixer(const MixerAudioDevice::Api& api) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (api.OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 512) == 0) return true;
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
    std::unique_ptr<MixerAudioDevice> device = Create();
    device->BeginOpening();
    return device;
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Create() {
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

void MixerAudioDevice::BeginOpening() {
    if (opening_) return;
    opening_ = true;
    opener_ = std::thread([this] { OpenInBackground(); });
}

void MixerAudioDevice::OpenInBackground() {
    std::vector<std::pair<bool, std::string>> lines;
    std::string error;
    std::unique_ptr<Api> api = LoadApi(error);
    bool open = false;
    std::string driver;
    if (!api) {
        lines.emplace_back(true,
                           "audio: cannot load " + std::string(kLibrary) + " (" + error + "), no sound");
    } else {
        bool silent = NoSoundAnywhere();
        open = !silent && OpenMixer(*api);
        if (!open) {
            lines.emplace_back(false, silent
                                          ? std::string("audio: no sound device here, using the dummy driver")
                                          : std::string("audio: no output device (") + SDL_GetError() +
                                                "), using the dummy driver");
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            open = OpenMixer(*api);
            if (!open)
                lines.emplace_back(
                    true, std::string("audio: the dummy driver failed too, no sound: ") + SDL_GetError());
        }
        if (open) driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
        // SDL_mixer marks a pause with the tick count, and a pause at tick 0 would read as none.
        while (open && SDL_GetTicks64() == 0) SDL_Delay(1);
    }
    StartWaiting(std::move(api), open, driver, lines);
    // SDL keeps its error text per thread; a thread it did not start must free it.
    SDL_TLSCleanup();
}

void MixerAudioDevice::StartWaiting(std::unique_ptr<Api> api, bool open, const std::string& driver,
                                    const std::vector<std::pair<bool, std::string>>& lines) {
    std::lock_guard lock(mutex_);
    api_ = std::move(api);
    open_ = open;
    driver_ = driver;
    log_.insert(log_.end(), lines.begin(), lines.end());
    if (open_) owner_.assign(static_cast<std::size_t>(api_->AllocateChannels(kChannels)), 0);
    ready_ = true;
    // What was asked for meanwhile starts now.
    for (auto& [voice, w] : waiting_) {
        Start(voice, w.clip, w.volume, w.loop);
        if (w.paused) {
            if (int channel = ChannelOf(voice); channel == kMusicChannel) {
                api_->PauseMusic();
            } else if (channel >= 0) {
                api_->Pause(channel);
            }
        }
    }
    waiting_.clear();
}

void MixerAudioDevice::WaitOpen() const {
    if (!opening_) const_cast<MixerAudioDevice*>(this)->BeginOpening();
    if (opener_.joinable() && opener_.get_id() != std::this_thread::get_id()) opener_.join();
    std::lock_guard lock(mutex_);
    FlushLog();
}

void MixerAudioDevice::FlushLog() const {
    for (const auto& [isError, text] : log_) {
        if (isError) {
            Log::Error(text);
        } else {
            Log::Info(text);
        }
    }
    log_.clear();
}

bool MixerAudioDevice::Silent() const {
    WaitOpen();
    return !open_;
}

const std::string& MixerAudioDevice::Driver() const {
    WaitOpen();
    return driver_;
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!opening_) return;  // never opened: nothing to close
    WaitOpen();
    if (!open_) return;
    api_->HaltMusic();
    api_->HaltChannel(-1);
    for (auto& [clip, music] : music_)
        if (music) api_->FreeMusic(music);
    for (auto& [clip, chunk] : chunks_)
        if (chunk) api_->FreeChunk(chunk);
    api_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    const FileRead file = Resources::Read(clip, kLargestClip);
    Mix_Chunk* chunk =
        file.Ok()
            ? api_->LoadWAV_RW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1)
            : nullptr;
    if (!chunk)
        log_.emplace_back(true, "audio clip '" + clip + "' does not load from " + Resources::PathOf(clip) +
                                    ": " + (file.Ok() ? SDL_GetError() : file.error));
    chunks_.emplace(clip, chunk);
    return chunk;
}

Mix_Music* MixerAudioDevice::Music(const std::string& clip) {
    if (auto it = music_.find(clip); it != music_.end()) return it->second;
    // Opened, not decoded: the stream is converted as it plays, from bytes kept while it lives.
    FileRead file = Resources::Read(clip, kLargestClip);
    Mix_Music* music = nullptr;
    if (file.Ok()) {
        std::string& bytes = musicBytes_[clip] = std::move(file.bytes);
        music = api_->LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    }
    if (!music)
        log_.emplace_back(true, "music '" + clip + "' does not load from " + Resources::PathOf(clip) + ": " +
                                    (file.Ok() ? SDL_GetError() : file.error));
    music_.emplace(clip, music);
    return music;
}

int MixerAudioDevice::Play(const std::string& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return -1;
    int channel = api_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 && owner_.size() < kMaxChannels) {
        // Every channel busy: grow the mixer rather than drop the sound.
        owner_.resize(static_cast<std::size_t>(api_->AllocateChannels(static_cast<int>(owner_.size()) * 2)),
                      0);
        channel = api_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    }
    if (channel < 0 || channel >= static_cast<int>(owner_.size())) return -1;
    api_->Volume(channel, MixVolume(volume));
    // The voice that had this channel before has finished.
    if (int previous = owner_[static_cast<std::size_t>(channel)]) voices_.erase(previous);
    owner_[static_cast<std::size_t>(channel)] = 0;
    return channel;
}

// Starts `voice` on the open device (or leaves it silent when the device could not open).
void MixerAudioDevice::Start(int voice, const std::string& clip, float volume, bool loop) {
    if (!open_) return;
    // A loop is music: streamed on the music stream while that is free, never loaded whole.
    if (loop && musicVoice_ == 0) {
        if (Mix_Music* music = Music(clip); music && api_->PlayMusic(music, -1) == 0) {
            api_->VolumeMusic(MixVolume(volume));
            musicVoice_ = voice;
            voices_[voice] = kMusicChannel;
            return;
        }
    }
    int channel = Play(clip, volume, loop);
    if (channel < 0) return;
    owner_[static_cast<std::size_t>(channel)] = voice;
    voices_[voice] = channel;
}

int MixerAudioDevice::ChannelOf(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second;
}

void MixerAudioDevice::PlayOnce(const std::string& clip, float volume) {
    std::lock_guard lock(mutex_);
    FlushLog();
    // A click in the few milliseconds before the device opens is not worth keeping.
    if (ready_ && open_) Play(clip, volume, false);
    FlushLog();
}

int MixerAudioDevice::StartVoice(const std::string& clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    FlushLog();
    int voice = nextVoice_++;
    if (!ready_) {
        waiting_[voice] = {clip, volume, loop};
        return voice;
    }
    Start(voice, clip, volume, loop);
    FlushLog();
    return ChannelOf(voice) == -1 ? 0 : voice;
}

void MixerAudioDevice::StopVoice(int voice) {
    std::lock_guard lock(mutex_);
    if (!ready_) {
        waiting_.erase(voice);
        return;
    }
    int channel = ChannelOf(voice);
    if (channel == kMusicChannel) {
        api_->HaltMusic();
        musicVoice_ = 0;
    } else if (channel >= 0) {
        api_->HaltChannel(channel);
        owner_[static_cast<std::size_t>(channel)] = 0;
    }
    voices_.erase(voice);
}

void MixerAudioDevice::PauseVoice(int voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (!ready_) {
        if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.paused = paused;
        return;
    }
    int channel = ChannelOf(voice);
    if (channel == kMusicChannel) {
        paused ? api_->PauseMusic() : api_->ResumeMusic();
    } else if (channel >= 0) {
        paused ? api_->Pause(channel) : api_->Resume(channel);
    }
}

bool MixerAudioDevice::VoicePlaying(int voice) const {
    std::lock_guard lock(mutex_);
    if (!ready_) {
        auto it = waiting_.find(voice);
        return it != waiting_.end() && !it->second.paused;
    }
    int channel = ChannelOf(voice);
    if (channel == kMusicChannel) return api_->PlayingMusic() && !api_->PausedMusic();
    return channel >= 0 && api_->Playing(channel) && !api_->Paused(channel);
}

void MixerAudioDevice::SetVoiceVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    if (!ready_) {
        if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
        return;
    }
    int channel = ChannelOf(voice);
    if (channel == kMusicChannel) api_->VolumeMusic(MixVolume(volume));
    if (channel >= 0) api_->Volume(channel, MixVolume(volume));
}

}  // namespace engine::sdl
