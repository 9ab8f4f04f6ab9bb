#pragma once
#include <string>

#include "app/game.hpp"

namespace corvain {

// What drives frames: the headless loop or the window. The script runner talks to either.
class Frontend {
public:
    virtual ~Frontend() = default;
    // One frame of 1/60 s of game time: input, logic, and (in a window) drawing.
    virtual void Frame() = 0;
    // Plays until the game asks to quit (in a window, also until the window is closed).
    virtual void RunUntilClosed() = 0;
    virtual bool Screenshot(const std::string& path, std::string& error) {
        (void)path;
        error = "screenshot needs the window back-end (run without --headless)";
        return false;
    }
    // The colour the window shows at a reference-canvas point.
    virtual bool PixelAt(engine::Vec2 canvasPoint, engine::Color& colour, std::string& error) {
        (void)canvasPoint;
        (void)colour;
        error = "reading the screen needs the window back-end (run without --headless)";
        return false;
    }
};

class HeadlessFrontend : public Frontend {
public:
    explicit HeadlessFrontend(Game& game) : game_(game) {}
    void Frame() override {
        game_.Settle();
        game_.World().StepFrame(Game::kFrame);
    }
    void RunUntilClosed() override {
        while (!game_.World().QuitRequested()) Frame();
    }

private:
    Game& game_;
};

}  // namespace corvain
