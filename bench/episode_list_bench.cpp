#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/game.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "offscreen_game.hpp"
#include "platform/in_memory_store.hpp"

namespace {

// The episode list built and settled: 224 tiles, 24 native tiles polling their slot, the ads
// started (the first level-menu ad taken), the rest waiting.
void OpenSettledList(corvain::Game& game, const std::function<void()>& frame) {
    game.Start();
    game.Store().SetInt("Number of levels", 400);
    game.Store().SetInt("Episode 201 unlock", 1);
    game.Store().SetInt("LastPlayedLevel", 300);
    game.World().LoadSceneNow("LevelMenu");
    for (int i = 0; i < 240; ++i) frame();  // build, placements, ad start-up
}

// One headless frame of the episode list: every component's frame (the native views' polls, the
// grid's check, the back key, the scroll view), timed work and the store commit.
void BM_EpisodeListFrame(benchmark::State& state) {
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    corvain::Game game(std::make_unique<platform::InMemoryStore>());
    OpenSettledList(game, [&] { game.World().StepFrame(corvain::Game::kFrame); });
    if (game.World().ActiveSceneName() != "LevelMenu") {
        state.SkipWithError("the list did not stay open");
        return;
    }
    for (auto _ : state) game.World().StepFrame(corvain::Game::kFrame);
}
BENCHMARK(BM_EpisodeListFrame)->Unit(benchmark::kMicrosecond);

// A window frame of the episode list while it flings: logic, drawing the visible tiles and
// presenting, offscreen with the software renderer. The list is flicked again whenever it slows
// or nears an end, so every measured frame scrolls. Run with --benchmark_repetitions=10.
void BM_WindowEpisodeListFling(benchmark::State& state) {
    corvain::bench::OffscreenGame run;
    if (!run.window) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    OpenSettledList(run.game, [&] { run.window->Frame(); });
    engine::Object* view = run.game.World().Find("episodeView");
    auto* scroll = view ? view->GetComponent<engine::ScrollView>() : nullptr;
    if (!scroll) {
        state.SkipWithError("no episode list");
        return;
    }
    float direction = -1;
    for (auto _ : state) {
        float position = scroll->VerticalPosition();
        if (std::abs(scroll->Velocity().y) < 800 || position < 0.05f || position > 0.95f) {
            if (position < 0.05f) direction = -1;  // near the bottom: fling back up
            if (position > 0.95f) direction = 1;
            scroll->BeginDrag();
            scroll->Drag({0, 60 * direction});
            scroll->EndDrag();
        }
        run.window->Frame();
    }
}
BENCHMARK(BM_WindowEpisodeListFling)->Unit(benchmark::kMillisecond);

}  // namespace
