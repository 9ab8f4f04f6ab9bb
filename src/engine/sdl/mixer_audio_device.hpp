#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio.hpp"

namespace engine::sdl {

// Sound through SDL_mixer at the rate the game's clips are made at: clips are paths under
// assets/, loaded once; each voice is a mixer channel. A loop (the music) streams from its file's
// bytes on the music stream, so nothing long is decoded at load; a second loop at once takes a channel.
// SDL_mixer and the many decoder libraries it pulls in are loaded and the device opened on a
// thread of their own, so the first frame does not wait for them: voices started meanwhile
// begin as soon as the device is open. While that thread loads libraries no other thread can
// start, so a window opens it after its first frame is shown. Without an output device it plays to SDL's
// dummy driver (one log line), and should even that fail it stays silent: sound never stops a start.
class MixerAudioDevice : public AudioDevice {
public:
    // Open(): starts opening at once. Create(): opens on BeginOpening(), or when first asked
    // whether it is silent.
    static std::unique_ptr<MixerAudioDevice> Open();
    static std::unique_ptr<MixerAudioDevice> Create();
    void BeginOpening();
    bool OpeningBegun() const { return opening_; }
    ~MixerAudioDevice() override;

    void PlayOnce(const std::string& clip, float volume) override;
    int StartVoice(const std::string& clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    void PauseVoice(int voice, bool paused) override;
    bool VoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;

    // Both wait until the device has opened (or failed to).
    bool Silent() const;
    const std::string& Driver() const;

    struct Api;  // the SDL_mixer functions, looked up when the library loads
    // A clip file longer than this is refused unread.
    static constexpr std::uintmax_t kLargestClip = 16 << 20;

private:
    struct Waiting {  // a voice started before the device was open
        std::string clip;
        float volume;
        bool loop;
        bool paused = false;
    };

    MixerAudioDevice() = default;
    void OpenInBackground();
    // Takes the opened device and starts the voices asked for meanwhile.
    void StartWaiting(std::unique_ptr<Api> api, bool open, const std::string& driver,
                      const std::vector<std::pair<bool, std::string>>& lines);
    void WaitOpen() const;
    // Log lines of the opening thread, written from the caller's (the log is the main thread's).
    void FlushLog() const;
    Mix_Chunk* Chunk(const std::string& clip);
    Mix_Music* Music(const std::string& clip);                   // nullptr when it cannot be streamed
    int Play(const std::string& clip, float volume, bool loop);  // the channel, or -1
    void Start(int voice, const std::string& clip, float volume, bool loop);
    int ChannelOf(int voice) const;

    mutable std::mutex mutex_;
    mutable std::thread opener_;
    bool opening_ = false;  // the opening thread was started (main thread only)
    std::unique_ptr<Api> api_;
    bool ready_ = false;  // the opening thread is done
    bool open_ = false;
    std::string driver_;
    mutable std::vector<std::pair<bool, std::string>> log_;  // (is an error, text)
    std::map<int, Waiting> waiting_;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed to load, reported once
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, std::string> musicBytes_;  // what each stream reads from
    std::vector<int> owner_;                         // voice id per channel, 0 for a one-shot
    std::map<int, int> voices_;                      // voice id -> channel
    int musicVoice_ = 0;                             // the voice on the music stream, 0 when it is free
    int nextVoice_ = 1;
};

}  // namespace engine::sdl
