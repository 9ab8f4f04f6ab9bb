#pragma once
#include "engine/audio.hpp"
#include "engine/singleton.hpp"

namespace corvain {

// The background music; follows the music switch while visible. Its creation step is empty,
// so it neither registers as the shared instance nor removes a duplicate.
class BGMusic : public engine::Singleton<BGMusic> {
public:
    engine::AudioSource* bgAudio = nullptr;

    void PauseBgMusic();
    void ResumeBgMusic();

protected:
    // Its creation step is empty: every copy stays and none registers.
    void CreationRule() override {}
    void OnStart() override;
    void OnShow() override;

private:
    void PlayIfEnabled();
    void OnMusicStatusChanged(bool on);
};

}  // namespace corvain
