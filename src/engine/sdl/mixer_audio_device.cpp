/*
 * Opens an SDL output on a background thread and mixes 16-bit voices into it from SDL's audio
 * callback. Calls from the game put voices into a map under the mutex, and the callback walks that
 * map under the same lock, adds samples and removes voices that have ended. Until the opening
 * thread has stored the device and its format, looping and tracked voices wait in a second map and
 * are started from there. Log lines are collected in a list and written by later calls, since the
 * opening thread does not log itself.
 */
#include "engine/sdl/mixer_audio_device.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace engine::sdl {

namespace {
// The rate and layout the game's sounds are made at: clips play without conversion.
constexpr int kRate = 22050;
constexpr int kChannels = 1;
// At 22050 samples a second, 512 samples last about 23 ms. With one 16-bit channel that is 1024
// bytes for each call of the callback.
constexpr Uint16 kBufferSamples = 512;

// A machine with no sound card and no sound server: asking the sound library anyway only fills
// stderr with its complaints, so go to the dummy driver at once.
bool NoSoundAnywhere() {
    // A driver or server named in the hint or the environment counts as sound, so the real opening
    // is tried and its own error gets reported.
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER"))
        return false;
    // With an error code, exists() returns false on a failed lookup instead of throwing, which
    // would end the program on the opening thread.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(runtime) + socket, ec)) return false;
    return true;
}

// Maps 0..1 to SDL's 0..128 and clamps what lies outside: 0.5 gives 64, 0.3 gives 38.4 and so 38,
// and 1.7 gives 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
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
    // A second start would assign to a thread that is still joinable, which terminates the
    // program.
    if (opening_) return;
    opening_ = true;
    opener_ = std::thread([this] { OpenInBackground(); });
}

void MixerAudioDevice::OpenInBackground() {
    std::vector<std::pair<bool, std::string>> lines;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kBufferSamples;
    want.callback = &MixerAudioDevice::Mix;
    want.userdata = this;
    SDL_AudioSpec have{};
    auto open = [&]() -> SDL_AudioDeviceID {
        // SDL chooses its driver when the audio subsystem starts, so a failed opening must shut it
        // down again before the dummy driver can be picked. On success the subsystem stays
        // started, and the destructor gives it back.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
        // SDL converts to whatever the output takes, so the mix stays in the clips' own format.
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return id;
    };
    const bool silent = NoSoundAnywhere();
    SDL_AudioDeviceID device = silent ? 0 : open();
    if (device == 0) {
        lines.emplace_back(false, silent ? std::string("audio: no sound device here, using the dummy driver")
                                         : std::string("audio: no output device (") + SDL_GetError() +
                                               "), using the dummy driver");
        // Override priority makes the hint win over a driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        device = open();
        if (device == 0)
            lines.emplace_back(
                true, std::string("audio: the dummy driver failed too, no sound: ") + SDL_GetError());
    }
    // The driver name may be null, which a std::string cannot be built from.
    const std::string driver = device && SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    // The order matters: SDL opens a device paused, and the callback reads the format before it
    // takes the lock. So the format must be stored before the device is unpaused.
    StartWaiting(device, have, driver, lines);
    if (device) SDL_PauseAudioDevice(device, 0);
    // SDL keeps its error text per thread; a thread it did not start must free it.
    SDL_TLSCleanup();
}

void MixerAudioDevice::StartWaiting(SDL_AudioDeviceID device, const SDL_AudioSpec& format,
                                    const std::string& driver,
                                    const std::vector<std::pair<bool, std::string>>& lines) {
    // One lock covers the whole handover. A caller sees either the waiting state or the ready one,
    // and a voice paused while waiting gets its flag back before the callback can mix it.
    std::lock_guard lock(mutex_);
    device_ = device;
    format_ = format;
    driver_ = driver;
    log_.insert(log_.end(), lines.begin(), lines.end());
    ready_ = true;
    // What was asked for meanwhile starts now.
    for (auto& [voice, w] : waiting_)
        if (Start(voice, w.clip, w.volume, w.loop)) voices_[voice].paused = w.paused;
    waiting_.clear();
}

// Starts the opening if nobody has, then joins the thread, so the getters can read the device and
// driver afterwards without a lock. Later calls find nothing to join and only flush the log.
void MixerAudioDevice::WaitOpen() const {
    if (!opening_) const_cast<MixerAudioDevice*>(this)->BeginOpening();
    // The join comes before the lock because the opening thread needs the mutex to finish.
    if (opener_.joinable() && opener_.get_id() != std::this_thread::get_id()) opener_.join();
    std::lock_guard lock(mutex_);
    FlushLog();
}

// The caller must hold the mutex, since the opening thread appends to the same list.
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
    return device_ == 0;
}

const std::string& MixerAudioDevice::Driver() const {
    WaitOpen();
    return driver_;
}

SDL_AudioDeviceID MixerAudioDevice::DeviceId() const {
    WaitOpen();
    return device_;
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!opening_) return;  // never opened: nothing to close
    // The opening thread uses this object, and destroying a joinable thread would terminate the
    // program, so it is joined first.
    WaitOpen();
    if (device_ == 0) return;
    if (leaveOpen_) {
        // Its thread runs on until the exit, but no longer mixes from this object.
        SDL_PauseAudioDevice(device_, 1);
        return;
    }
    // No lock is held here: closing waits for the sound thread, which may itself be waiting for
    // the mutex in the callback.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on the sound thread: adds every voice playing into the buffer.
void MixerAudioDevice::Mix(void* self, Uint8* stream, int length) {
    auto& d = *static_cast<MixerAudioDevice*>(self);
    // Mixing adds to what is in the buffer, so it must start as silence. It also stays silent when
    // no voice plays.
    std::memset(stream, d.format_.silence, static_cast<std::size_t>(length));
    std::lock_guard lock(d.mutex_);
    const auto wanted = static_cast<std::size_t>(length);
    for (auto it = d.voices_.begin(); it != d.voices_.end();) {
        Voice& v = it->second;
        const std::size_t size = v.clip->size();
        std::size_t done = 0;
        // A loop shorter than the buffer goes round within one call: with 600 bytes of clip and
        // 1024 wanted, it mixes 600, wraps to 0, mixes 424 more and leaves the position at 424. A
        // one-shot of that size stops after 600 and is erased below.
        while (!v.paused && done < wanted && v.at < size) {
            const std::size_t n = std::min(wanted - done, size - v.at);
            SDL_MixAudioFormat(stream + done, v.clip->data() + v.at, d.format_.format, static_cast<Uint32>(n),
                               v.volume);
            done += n;
            v.at += n;
            if (v.at >= size && v.loop) v.at = 0;
        }
        // A one-shot or a clip played to its end is over.
        it = v.at >= size && !v.loop ? d.voices_.erase(it) : std::next(it);
    }
}

// Called with the mutex held and only once the format is known, since clips are converted to it.
// The result is cached by name, a failure as nullptr, so a bad clip is neither read nor reported
// again.
std::shared_ptr<const MixerAudioDevice::Clip> MixerAudioDevice::Load(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    const FileRead file = Resources::Read(clip, kLargestClip);
    std::string error = file.error;
    std::shared_ptr<Clip> samples;
    SDL_AudioSpec clipFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (file.Ok() &&
        SDL_LoadWAV_RW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1,
                       &clipFormat, &buffer, &length)) {
        SDL_AudioCVT cvt;
        // Zero means the formats already match, a positive result that a conversion is needed, and
        // a negative one that SDL cannot do it.
        const int needed = SDL_BuildAudioCVT(&cvt, clipFormat.format, clipFormat.channels, clipFormat.freq,
                                             format_.format, format_.channels, format_.freq);
        if (needed == 0) {
            samples = std::make_shared<Clip>(buffer, buffer + length);
        } else if (needed > 0 && length > 0) {
            // SDL converts in place and may need more room than the input on the way, so the
            // buffer is len_mult times as long. Going from 8-bit to 16-bit samples, for example,
            // doubles the data. Afterwards it is cut to len_cvt, the bytes really produced.
            Clip converted(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
            std::memcpy(converted.data(), buffer, length);
            cvt.buf = converted.data();
            cvt.len = static_cast<int>(length);
            if (SDL_ConvertAudio(&cvt) == 0) {
                converted.resize(static_cast<std::size_t>(cvt.len_cvt));
                samples = std::make_shared<Clip>(std::move(converted));
            }
        }
        SDL_FreeWAV(buffer);
        if (!samples) error = SDL_GetError();
    } else if (file.Ok()) {
        error = SDL_GetError();
    }
    if (!samples)
        log_.emplace_back(
            true, "audio clip '" + clip + "' does not load from " + Resources::PathOf(clip) + ": " + error);
    clips_.emplace(clip, samples);
    return samples;
}

// Starts `voice` on the open device; false when there is none or the clip does not load.
bool MixerAudioDevice::Start(int voice, const std::string& clip, float volume, bool loop) {
    if (device_ == 0) return false;
    std::shared_ptr<const Clip> samples = Load(clip);
    if (!samples || samples->empty()) return false;
    // The voice shares the cached samples, so many voices can play one clip, each with its own
    // position.
    voices_[voice] = Voice{std::move(samples), 0, MixVolume(volume), loop, false};
    return true;
}

void MixerAudioDevice::PlayOnce(const std::string& clip, float volume) {
    std::lock_guard lock(mutex_);
    FlushLog();
    // A click in the few milliseconds before the device opens is not worth keeping.
    if (ready_) Start(nextOneShot_--, clip, volume, false);
    // One-shots count down from -1 and start over before the integer would overflow. They never
    // meet the ids from StartVoice, which count up from 1.
    if (nextOneShot_ == std::numeric_limits<int>::min()) nextOneShot_ = -1;
    FlushLog();
}

// Returns 0 when the voice cannot start. Before the device is ready it returns an id without
// knowing whether the clip loads; if it does not, VoicePlaying() turns false once the waiting
// voices are handled.
int MixerAudioDevice::StartVoice(const std::string& clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    FlushLog();
    int voice = nextVoice_++;
    if (!ready_) {
        waiting_[voice] = {clip, volume, loop};
        return voice;
    }
    const bool started = Start(voice, clip, volume, loop);
    // Writes out at once what loading the clip may have reported.
    FlushLog();
    return started ? voice : 0;
}

// An id that is unknown or already finished is ignored, as erasing a missing key does nothing.
void MixerAudioDevice::StopVoice(int voice) {
    std::lock_guard lock(mutex_);
    waiting_.erase(voice);
    voices_.erase(voice);
}

void MixerAudioDevice::PauseVoice(int voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.paused = paused;
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

// A waiting voice counts as playing unless paused. One that has ended is gone from the map, so it
// reads as false.
bool MixerAudioDevice::VoicePlaying(int voice) const {
    std::lock_guard lock(mutex_);
    if (auto it = waiting_.find(voice); it != waiting_.end()) return !it->second.paused;
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

void MixerAudioDevice::SetVoiceVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    // A waiting voice keeps the plain 0..1 volume, because Start() converts it later; a running
    // one needs SDL's scale now.
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = MixVolume(volume);
}

}  // namespace engine::sdl
