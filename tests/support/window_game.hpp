#pragma once
#include <memory>
#include <string>

#include "app/window_frontend.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {

// The whole game in an offscreen window (tests run with SDL_VIDEODRIVER=offscreen), started.
class WindowGame : public GameFixture {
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

}  // namespace corvain::testing
