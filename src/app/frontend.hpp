#pragma once
#include <optional>
#include <string>

#include "app/game.hpp"
#include "engine/touch_tracker.hpp"

namespace corvain {

// What drives frames: the headless loop or the window. The script runner talks to either.
class Frontend {
public:
    virtual ~Frontend() = default;
    // One frame of 1/60 s of game time: input, logic, and (in a window) drawing.
    virtual void Frame() = 0;
    // Plays until the game asks to quit (in a window, also until the window is closed).
    virtual void RunUntilClosed() = 0;
    // A finger of a touch screen goes down, moves or lifts at a screen pixel (y down), seen by
    // the next frame as the back-end's own touch input; the first finger down is the pointer.
    enum class FingerAction { Down, Move, Up };
    virtual void Finger(FingerAction action, int id, engine::Vec2 screen) = 0;
    // The mouse, seen by the next frame as the back-end's own: its button goes down (with the
    // clicks in a row it makes, 2 for a double click) or up, or it moves, at a screen pixel; its
    // wheel turns by notches, up positive.
    enum class MouseAction { Down, Move, Up };
    virtual void Mouse(MouseAction action, engine::Vec2 screen, int clicks) = 0;
    virtual void Wheel(float notches) = 0;
    // The process ends right after, and this front end is never taken down: what would keep
    // working from it after the game is gone (the sound) stops at once.
    virtual void EndingProcess() {}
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
        fingers_.Publish(game_.World().GetInput());
        game_.World().StepFrame(Game::kFrame);
        fingers_.AfterFrame();
    }
    void RunUntilClosed() override {
        while (!game_.World().QuitRequested()) Frame();
    }
    void Finger(FingerAction action, int id, engine::Vec2 screen) override;
    void Mouse(MouseAction action, engine::Vec2 screen, int clicks) override;
    void Wheel(float notches) override;

private:
    Game& game_;
    engine::TouchTracker fingers_;
    std::optional<int> primary_;
};

}  // namespace corvain
