#pragma once
#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {

// Where sound goes: the window back-end mixes it, the headless one records it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void PlayOnce(const std::string& clip, float volume) = 0;
    // A voice is one playing, loopable clip of a player; returns its id (0: none).
    virtual int StartVoice(const std::string& clip, float volume, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void PauseVoice(int voice, bool paused) = 0;
    virtual bool VoicePlaying(int voice) const = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
};

// Keeps a record of everything played, so tests can assert it; loops play until stopped.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };
    void PlayOnce(const std::string& clip, float volume) override;
    int StartVoice(const std::string& clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    void PauseVoice(int voice, bool paused) override;
    bool VoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;

    const std::vector<Played>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

private:
    struct Voice {
        int id;
        bool playing;
    };
    std::vector<Played> history_;
    std::vector<Voice> voices_;
    int nextId_ = 1;
};

// An audio player on an object: one clip, a volume, looping; one-shots may overlap.
class AudioSource : public Component {
public:
    std::string clip;  // path under assets/
    float volume = 1.0f;
    bool loop = false;
    bool playOnStart = false;

    void Play();
    void PlayOneShot(const std::string& oneShotClip);
    void Stop();
    void Pause();
    bool IsPlaying() const;
    void SetVolume(float v);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    int voice_ = 0;
};

}  // namespace engine
