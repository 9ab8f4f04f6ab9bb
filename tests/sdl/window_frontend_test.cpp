#include "app/window_frontend.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sdl/mixer_audio_device.hpp"
#include "support/game_fixture.hpp"

namespace corvain {
namespace {

class WindowGame : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        frontend = WindowFrontend::Open(*game, Options{}, error);
        ASSERT_TRUE(frontend) << error;
        game->Start();
    }
    void TearDown() override {
        frontend.reset();
        GameFixture::TearDown();
    }
    std::unique_ptr<WindowFrontend> frontend;
};

TEST_F(WindowGame, PlaysThroughTheMixerUntilTheWindowGoes) {
    EXPECT_NE(dynamic_cast<engine::sdl::MixerAudioDevice*>(&world().Audio()), nullptr);
    frontend.reset();
    EXPECT_NE(dynamic_cast<engine::RecordingAudioDevice*>(&world().Audio()), nullptr);
    Frames(1);  // the game's players outlive the mixer safely
}

// The boot screen waits one second of game time: sixty window frames, as headless.
TEST_F(WindowGame, ScriptFramesStepExactlyOneSixtiethOfASecond) {
    for (int i = 0; i < 60; ++i) frontend->Frame();
    EXPECT_NEAR(world().GameTime(), 1.0, 1e-9);
}

TEST_F(WindowGame, ScreenshotSavesWhatTheWindowShows) {
    frontend->Frame();
    std::string path = (std::filesystem::temp_directory_path() / "corvain-window-test.png").string();
    std::string error;
    ASSERT_TRUE(frontend->Screenshot(path, error)) << error;
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);

    EXPECT_FALSE(frontend->Screenshot("/no/such/folder/shot.png", error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
}

TEST_F(WindowGame, ClosingTheWindowQuitsTheGameAndEndsTheLoop) {
    int quits = 0;
    auto subscription = world().onQuit.Subscribe([&] { ++quits; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int commits = store->CommitCount();
    frontend->RunUntilClosed();  // returns, rather than hanging the test
    EXPECT_TRUE(world().QuitRequested());
    EXPECT_EQ(quits, 1);
    EXPECT_GT(store->CommitCount(), commits);
}

}  // namespace
}  // namespace corvain
