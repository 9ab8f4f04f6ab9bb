#include <benchmark/benchmark.h>

#include "app/game.hpp"
#include "engine/resources.hpp"
#include "platform/in_memory_store.hpp"

namespace {

// One headless frame of a case screen: every component's frame, the store commit, timed work.
void BM_CaseScreenFrame(benchmark::State& state) {
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    corvain::Game game(std::make_unique<platform::InMemoryStore>());
    game.Start();
    for (int i = 0; i < 62; ++i) game.World().StepFrame(corvain::Game::kFrame);
    for (auto _ : state) game.World().StepFrame(corvain::Game::kFrame);
}
BENCHMARK(BM_CaseScreenFrame);

// Opening a case screen: reading its file and building the screen with its furniture.
void BM_OpenCaseScreen(benchmark::State& state) {
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    corvain::Game game(std::make_unique<platform::InMemoryStore>());
    game.Start();
    game.Store().SetInt("Current Level", 201);
    for (auto _ : state) {
        game.World().LoadSceneNow("Episode1");
        game.World().StepFrame(corvain::Game::kFrame);
    }
}
BENCHMARK(BM_OpenCaseScreen);

}  // namespace

#include "app/options.hpp"
#include "app/window_frontend.hpp"

namespace {

// A frame of the real case screen in an offscreen window with the software renderer: logic,
// drawing and presenting. Run with --benchmark_repetitions=10 for the median.
void BM_WindowCaseScreenFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    corvain::Game game(std::make_unique<platform::InMemoryStore>());
    corvain::Options options;
    std::string error;
    auto window = corvain::WindowFrontend::Open(game, options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.Start();
    for (int i = 0; i < 62; ++i) window->Frame();
    for (auto _ : state) window->Frame();
}
BENCHMARK(BM_WindowCaseScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
