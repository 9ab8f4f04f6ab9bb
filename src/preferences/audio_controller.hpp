#pragma once
#include <string>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"

namespace corvain {

// The sound-effect player. Every effect is silent while the sound switch is off.
class AudioController : public engine::Component {
public:
    static engine::Slot<AudioController> Instance;

    engine::AudioSource* source = nullptr;
    std::string btnPress = "audio/btnPress.wav";
    std::string levelupSound = "audio/levelupSound.wav";
    std::string wrongSound = "audio/wrongSound.wav";
    std::string inputSound = "audio/inputSound.wav";
    std::string inputRevertSound = "audio/inputRevertSound.wav";
    std::string levelCompleteSound = "audio/levelCompleteSound.wav";
    std::string coinRewardSound = "audio/coinRewardSound.wav";
    std::string clapSound = "audio/clapSound.wav";
    std::string removeLetterSound = "audio/removeLetterSound.wav";

    void PlayButtonClickSound() { Play(btnPress); }
    // The click of a button handler, through the slot: nothing while no controller exists.
    static void PlayClick() {
        if (AudioController* audio = Instance.Get()) audio->PlayButtonClickSound();
    }
    void PlayLevelUpSound() { Play(levelupSound); }
    // The clap is quieter; the lowered volume stays on the player for every later effect.
    void PlayClapSound();
    void PlayWrongAnswerSound() { Play(wrongSound); }
    void PlayInputSound() { Play(inputSound); }
    void PlayInputRevertSound() { Play(inputRevertSound); }
    void PlayLevelCompleteSound() { Play(levelCompleteSound); }
    void PlayCoinRewardSound() { Play(coinRewardSound); }
    void PlayRemoveLetterSound() { Play(removeLetterSound); }

protected:
    void OnCreate() override;

private:
    void Play(const std::string& clip);
};

}  // namespace corvain
