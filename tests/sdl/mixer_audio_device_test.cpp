#include "engine/sdl/mixer_audio_device.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace sdl_test {
namespace {

// Tests run with SDL_AUDIODRIVER=dummy, which mixes in real time without a sound card.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Clip names such as audio/music.wav are relative to this root, so it is set before a clip
        // is requested.
        engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
        device_ = engine::sdl::MixerAudioDevice::Open();
        // A fatal failure in SetUp makes gtest skip the test body, so no voice is tested on a
        // silent device.
        ASSERT_FALSE(device_->Silent()) << "the dummy driver did not open";
    }
    std::unique_ptr<engine::sdl::MixerAudioDevice> device_;
};

TEST_F(MixerAudio, ALoopingVoicePlaysPausesResumesAndStops) {
    int music = device_->StartVoice("audio/music.wav", 0.6f, true);
    ASSERT_NE(music, 0);
    EXPECT_TRUE(device_->VoicePlaying(music));
    device_->PauseVoice(music, true);
    // A paused voice counts as not playing, just like a stopped one; resuming it below shows that
    // the handle survived the pause.
    EXPECT_FALSE(device_->VoicePlaying(music));
    device_->PauseVoice(music, false);
    EXPECT_TRUE(device_->VoicePlaying(music));
    device_->StopVoice(music);
    EXPECT_FALSE(device_->VoicePlaying(music));
}

// Overlapping one-shots take channels of their own and never stand in for an earlier voice.
TEST_F(MixerAudio, ManyOneShotsNeitherStopTheMusicNorPoseAsIt) {
    int music = device_->StartVoice("audio/music.wav", 0.6f, true);
    int click = device_->StartVoice("audio/btnPress.wav", 1.0f, false);
    // Stopped before the burst of one-shots, so a reused channel would show up as this old handle
    // playing again.
    device_->StopVoice(click);
    for (int i = 0; i < 40; ++i) device_->PlayOnce("audio/btnPress.wav", 1.0f);
    EXPECT_TRUE(device_->VoicePlaying(music));
    EXPECT_FALSE(device_->VoicePlaying(click));
    int late = device_->StartVoice("audio/levelupSound.wav", 1.0f, true);
    EXPECT_NE(late, 0) << "the mixer grows rather than drop a voice";
    EXPECT_TRUE(device_->VoicePlaying(late));
}

// The device opens on a thread of its own; what is asked of it meanwhile happens once it is open.
TEST(MixerAudioOpening, VoicesStartedBeforeTheDeviceIsOpenPlayOnceItIs) {
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    auto device = engine::sdl::MixerAudioDevice::Open();
    int music = device->StartVoice("audio/music.wav", 0.6f, true);
    int paused = device->StartVoice("audio/levelupSound.wav", 1.0f, true);
    int stopped = device->StartVoice("audio/clapSound.wav", 1.0f, true);
    device->PauseVoice(paused, true);
    device->StopVoice(stopped);
    ASSERT_NE(music, 0);
    ASSERT_FALSE(device->Silent()) << "the dummy driver did not open";
    EXPECT_TRUE(device->VoicePlaying(music));
    EXPECT_FALSE(device->VoicePlaying(paused));
    // Resuming proves the early pause kept the voice, while the early stop ended its own for good.
    device->PauseVoice(paused, false);
    EXPECT_TRUE(device->VoicePlaying(paused));
    EXPECT_FALSE(device->VoicePlaying(stopped));
}

// The sound thread plays a clip through to its end in real time, and then the voice is over.
TEST_F(MixerAudio, AVoiceThatIsNoLoopEndsOnceItsClipIsPlayed) {
    const int click = device_->StartVoice("audio/btnPress.wav", 1.0f, false);  // 40 ms long
    ASSERT_NE(click, 0);
    for (int i = 0; i < 200 && device_->VoicePlaying(click); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(device_->VoicePlaying(click)) << "the clip was not played through";
    const int music = device_->StartVoice("audio/btnPress.wav", 1.0f, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(device_->VoicePlaying(music)) << "a loop starts over";
}

// A process about to end leaves the device to its exit: paused, so nothing mixes from the gone
// object, and not closed, which would wait for the sound thread's next wake.
TEST(MixerAudioExit, ADeviceLeftOpenAtExitIsPausedNotClosed) {
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    auto device = engine::sdl::MixerAudioDevice::Open();
    const SDL_AudioDeviceID id = device->DeviceId();
    ASSERT_NE(id, 0u) << "the dummy driver did not open";
    device->StartVoice("audio/music.wav", 0.6f, true);
    device->LeaveOpenAtExit();
    device.reset();
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED);
    SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(MixerAudio, AMissingClipIsReportedOnceAndPlaysNothing) {
    // Marks the log position first, so that errors logged earlier are not counted.
    std::size_t from = engine::Log::LineCount();
    EXPECT_EQ(device_->StartVoice("audio/noSuchSound.wav", 1.0f, false), 0);
    device_->PlayOnce("audio/noSuchSound.wav", 1.0f);
    int errors = 0;
    for (const auto& line : engine::Log::LinesSince(from))
        if (line.level == engine::Log::Level::Error && line.text.find("noSuchSound") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace sdl_test
