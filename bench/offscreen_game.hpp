#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game.hpp"
#include "app/options.hpp"
#include "app/window_frontend.hpp"
#include "engine/resources.hpp"
#include "platform/in_memory_store.hpp"

namespace corvain::bench {

// The game on an in-memory store as the window benchmarks play it: a language already picked
// (so the first case shows its story), in an offscreen window with the software renderer.
// `window` is empty, and `error` says why, when no window could be opened.
struct OffscreenGame {
    OffscreenGame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
        game.Store().SetInt("Language Selected", 1);
        window = WindowFrontend::Open(game, Options{}, error);
    }

    Game game{std::make_unique<platform::InMemoryStore>()};
    std::string error;
    std::unique_ptr<WindowFrontend> window;
};

}  // namespace corvain::bench
