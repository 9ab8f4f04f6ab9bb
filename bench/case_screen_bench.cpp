#include <benchmark/benchmark.h>

#include "app/game.hpp"
#include "engine/resources.hpp"
#include "offscreen_game.hpp"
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

// A frame of the real case screen in an offscreen window with the software renderer: logic,
// drawing and presenting. Run with --benchmark_repetitions=10 for the median.
void BM_WindowCaseScreenFrame(benchmark::State& state) {
    corvain::bench::OffscreenGame run;
    if (!run.window) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    run.game.Start();
    for (int i = 0; i < 62; ++i) run.window->Frame();
    for (auto _ : state) run.window->Frame();
}
BENCHMARK(BM_WindowCaseScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
