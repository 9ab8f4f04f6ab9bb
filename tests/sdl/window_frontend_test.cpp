#include "app/window_frontend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/script_runner.hpp"
#include "engine/sdl/mixer_audio_device.hpp"
#include "engine/sdl/png_file.hpp"
#include "support/game_fixture.hpp"
#include "support/window_game.hpp"

namespace corvain {
namespace {

using testing::WindowGame;

TEST_F(WindowGame, PlaysThroughTheMixerUntilTheWindowGoes) {
    EXPECT_NE(dynamic_cast<engine::sdl::MixerAudioDevice*>(&world().Audio()), nullptr);
    frontend.reset();
    EXPECT_NE(dynamic_cast<engine::RecordingAudioDevice*>(&world().Audio()), nullptr);
    Frames(1);  // the game's players outlive the mixer safely
}

// While the mixer's libraries load no thread can start, so the window loads them only once its
// first frame is shown; what was asked of the mixer before then still plays.
TEST_F(WindowGame, TheMixerLoadsOnceTheFirstFrameIsShown) {
    auto* mixer = dynamic_cast<engine::sdl::MixerAudioDevice*>(&world().Audio());
    ASSERT_NE(mixer, nullptr);
    EXPECT_FALSE(mixer->OpeningBegun());
    const int music = mixer->StartVoice("audio/music.wav", 0.5f, true);
    frontend->Frame();
    EXPECT_TRUE(mixer->OpeningBegun());
    ASSERT_FALSE(mixer->Silent()) << "the dummy driver did not open";
    EXPECT_TRUE(mixer->VoicePlaying(music));
}

// The boot screen waits one second of game time: sixty window frames, as headless.
TEST_F(WindowGame, ScriptFramesStepExactlyOneSixtiethOfASecond) {
    for (int i = 0; i < 60; ++i) frontend->Frame();
    EXPECT_NEAR(world().GameTime(), 1.0, 1e-9);
}

TEST_F(WindowGame, ScreenshotSavesWhatTheWindowShows) {
    frontend->Frame();
    std::string path = (std::filesystem::temp_directory_path() /
                        ("corvain-window-test-" + std::to_string(::getpid()) + ".png"))
                           .string();
    std::string error;
    ASSERT_TRUE(frontend->Screenshot(path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    engine::sdl::DecodedPng shot = engine::sdl::DecodePng(bytes);
    ASSERT_NE(shot.surface, nullptr) << shot.error;
    EXPECT_EQ(shot.surface->w, 540);
    EXPECT_EQ(shot.surface->h, 960);
    SDL_FreeSurface(shot.surface);
    std::filesystem::remove(path);

    EXPECT_FALSE(frontend->Screenshot("/no/such/folder/shot.png", error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
}

// `expect-color` takes a colour within 24 of what the window shows in each channel, and no more.
TEST_F(WindowGame, ExpectColorTakesOnlyAColourCloseToTheShownOne) {
    for (int i = 0; i < 3; ++i) frontend->Frame();
    engine::Color shown;
    std::string error;
    ASSERT_TRUE(frontend->PixelAt({30, 30}, shown, error)) << error;
    // Moves a channel away from the shown value by `by`, towards the middle so it stays in range.
    auto off = [](std::uint8_t value, int by) { return value < 128 ? value + by : value - by; };
    struct Row {
        int red, green, blue;  // distances from the shown colour
        bool passes;
    };
    const Row rows[] = {{0, 0, 0, true},   {24, 0, 0, true},  {0, 24, 24, true},
                        {25, 0, 0, false}, {0, 40, 0, false}, {0, 0, 100, false}};
    for (const Row& row : rows) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", off(shown.r, row.red), off(shown.g, row.green),
                      off(shown.b, row.blue));
        ScriptRunner runner(*game, *frontend);
        ::testing::internal::CaptureStderr();
        const int status = runner.Run(std::string("expect-color 30 30 ") + hex + "\n", "colour.txt");
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status == 0, row.passes) << hex << ": " << report;
    }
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

// Each frame's number, game time and scene, taken at its end.
struct FrameSeen {
    std::int64_t frame;
    double gameTime;
    std::string scene;
    friend bool operator==(const FrameSeen&, const FrameSeen&) = default;
};
std::vector<FrameSeen> Journey(engine::World& world, const std::function<void()>& play) {
    std::vector<FrameSeen> frames;
    engine::Subscription watch = world.onFrameEnd.Subscribe([&] {
        frames.push_back({world.FrameCount(), world.GameTime(), world.ActiveSceneName()});
    });
    play();
    return frames;
}

// Uneven presents on a fake clock run the same 1/60 s frames as headless: the boot second
// ends on the same frame, and every frame has the same game time.
TEST_F(WindowGame, UnevenPresentsRunTheFramesHeadlessRuns) {
    // Faster and slower than the display, a few late ones and stalls past the cap.
    const std::vector<double> cycle = {0.004, 0.021, 0.005, 0.050, 0.017, 0.002, 0.033, 0.300, 0.0167, 0.110};
    std::vector<double> presents;
    for (int round = 0; round < 8; ++round) presents.insert(presents.end(), cycle.begin(), cycle.end());
    double now = 0;
    std::size_t next = 0;
    frontend->SetClock([&] {
        if (next == presents.size()) world().RequestQuit();
        if (next < presents.size()) now += presents[next++];
        return now;
    });
    auto windowed = Journey(world(), [&] { frontend->RunUntilClosed(); });
    std::int64_t frames = world().FrameCount();
    ASSERT_GT(frames, 60) << "the presents cover more than the boot second";
    EXPECT_EQ(windowed.back().scene, "Episode1");

    auto headlessStore = std::make_unique<platform::InMemoryStore>();
    frontend.reset();
    game.reset();
    game = std::make_unique<Game>(std::move(headlessStore));
    game->Start();
    HeadlessFrontend headless(*game);
    auto stepped = Journey(world(), [&] {
        for (std::int64_t i = 0; i < frames; ++i) headless.Frame();
    });
    EXPECT_EQ(windowed, stepped);
}

// With the real clock an idle window sleeps through the boot second's quiet frames instead of
// walking each, yet the boot ends on the frame, and at the game time, that headless gives.
TEST_F(WindowGame, AnIdleWindowPassesQuietFramesYetLeavesTheBootOnItsFrame) {
    // The watch writes into `left`, which outlives it.
    auto leaving = [](engine::World& world, int& walked, FrameSeen& left) {
        left = {-1, 0, ""};
        walked = 0;
        return world.onFrameEnd.Subscribe([&world, &walked, &left] {
            ++walked;
            if (left.frame < 0 && world.ActiveSceneName() != "Boot") {
                left = {world.FrameCount(), world.GameTime(), world.ActiveSceneName()};
                world.RequestQuit();
            }
        });
    };
    int walked = 0;
    FrameSeen windowed{-1, 0, ""};
    {
        engine::Subscription watch = leaving(world(), walked, windowed);
        frontend->RunUntilClosed();
    }
    ASSERT_GT(windowed.frame, 0);
    EXPECT_LT(walked, windowed.frame / 2) << "the quiet frames were walked one by one";

    frontend.reset();
    game.reset();
    game = std::make_unique<Game>(std::make_unique<platform::InMemoryStore>());
    game->Start();
    HeadlessFrontend headless(*game);
    int headlessWalked = 0;
    FrameSeen stepped{-1, 0, ""};
    engine::Subscription watch = leaving(world(), headlessWalked, stepped);
    while (!world().QuitRequested() && world().FrameCount() < 600) headless.Frame();
    EXPECT_EQ(windowed, stepped);
}

}  // namespace
}  // namespace corvain
