#pragma once
#include <SDL.h>

#include <vector>

#include "engine/input.hpp"
#include "engine/sdl/scroll_drag.hpp"
#include "engine/touch_tracker.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

// SDL mouse, finger, wheel and key events into the world's input state. The mouse is the
// primary pointer, with its clicks; Ctrl + drag makes it two fingers that spread from the press
// point, so a pinch can be tried without a touch screen. Real fingers each get a touch, the
// first of them also drives the pointer. Positions are output pixels, y down.
class InputTranslator {
public:
    explicit InputTranslator(World& world) : world_(world), scroll_(world) {}

    // Output pixels per window coordinate, for the mouse on a HiDPI screen.
    void SetPixelsPerPoint(Vec2 scale) { pointScale_ = scale; }
    // Returns false for events that are not input.
    bool Handle(const SDL_Event& event);

    void BeforeFrame();  // publishes this frame's touches
    void AfterFrame();   // moves phases on, as the engine does after each frame

    const ScrollDrag& Scroll() const { return scroll_; }

    static constexpr float kWheelPerNotch = Input::kWheelPerNotch;

private:
    // Sources of the tracker: SDL's finger ids, and these two for the mouse and its mirror.
    static constexpr SDL_FingerID kMouse = -1;
    static constexpr SDL_FingerID kMirror = -2;

    Vec2 MousePixels(int x, int y) const;
    void PrimaryDown(Vec2 at);
    void PrimaryMove(Vec2 at);
    void PrimaryUp(Vec2 at);

    World& world_;
    ScrollDrag scroll_;
    Vec2 pointScale_{1, 1};
    TouchTracker fingers_;
    bool mouseHeld_ = false, pinching_ = false;
    Vec2 pinchFrom_;  // where a Ctrl + drag went down: the pinch's centre
    SDL_FingerID primary_ = 0;
    bool primaryIsFinger_ = false;
};

}  // namespace engine::sdl
