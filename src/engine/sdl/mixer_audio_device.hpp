#pragma once
#include <SDL.h>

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

// Sound through SDL's own audio device, mixed by us: every clip is a WAV file under assets/, read
// once with SDL's WAV reader at the rate the game's clips are made at, and each voice is a clip
// playing in the device's callback. So no decoder library of another format is ever loaded. The
// device is opened on a thread of its own, so the first frame does not wait for the sound system:
// voices started meanwhile begin as soon as it is open. Without an output device it plays to SDL's
// dummy driver (one log line), and should even that fail it stays silent: sound never stops a start.
class MixerAudioDevice : public AudioDevice {
public:
    // Open(): starts opening at once. Create(): opens on BeginOpening(), or when first asked
    // whether it is silent.
    static std::unique_ptr<MixerAudioDevice> Open();
    static std::unique_ptr<MixerAudioDevice> Create();
    void BeginOpening();
    bool OpeningBegun() const { return opening_; }
    // Closing the device waits for the sound thread's next wake (a buffer's time, tens of
    // milliseconds); a process about to end leaves it open for the exit to take down instead.
    void LeaveOpenAtExit() { leaveOpen_ = true; }
    ~MixerAudioDevice() override;

    void PlayOnce(const std::string& clip, float volume) override;
    int StartVoice(const std::string& clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    void PauseVoice(int voice, bool paused) override;
    bool VoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;

    // All three wait until the device has opened (or failed to); the id is 0 when it is silent.
    bool Silent() const;
    const std::string& Driver() const;
    SDL_AudioDeviceID DeviceId() const;

    // A clip file longer than this is refused unread.
    static constexpr std::uintmax_t kLargestClip = 16 << 20;

private:
    // Samples in the device's format.
    using Clip = std::vector<std::uint8_t>;
    struct Voice {
        std::shared_ptr<const Clip> clip;
        std::size_t at = 0;  // bytes played
        int volume = SDL_MIX_MAXVOLUME;
        bool loop = false;
        bool paused = false;
    };
    struct Waiting {  // a voice started before the device was open
        std::string clip;
        float volume;
        bool loop;
        bool paused = false;
    };

    MixerAudioDevice() = default;
    void OpenInBackground();
    // Takes the opened device and starts the voices asked for meanwhile.
    void StartWaiting(SDL_AudioDeviceID device, const SDL_AudioSpec& format, const std::string& driver,
                      const std::vector<std::pair<bool, std::string>>& lines);
    void WaitOpen() const;
    // Log lines of the opening thread, written from the caller's (the log is the main thread's).
    void FlushLog() const;
    std::shared_ptr<const Clip> Load(const std::string& clip);  // nullptr: it does not load
    bool Start(int voice, const std::string& clip, float volume, bool loop);
    static void Mix(void* self, Uint8* stream, int length);

    mutable std::mutex mutex_;  // everything below; the sound thread takes it to mix
    mutable std::thread opener_;
    bool opening_ = false;  // the opening thread was started (main thread only)
    bool leaveOpen_ = false;
    bool ready_ = false;            // the opening thread is done
    SDL_AudioDeviceID device_ = 0;  // 0: silent
    SDL_AudioSpec format_{};
    std::string driver_;
    mutable std::vector<std::pair<bool, std::string>> log_;  // (is an error, text)
    std::map<int, Waiting> waiting_;
    std::map<std::string, std::shared_ptr<const Clip>> clips_;  // nullptr: failed to load, reported once
    std::map<int, Voice> voices_;                               // by voice id; one-shots take negative ids
    int nextVoice_ = 1;
    int nextOneShot_ = -1;
};

}  // namespace engine::sdl
