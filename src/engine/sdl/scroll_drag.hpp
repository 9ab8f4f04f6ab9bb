#pragma once
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

// Turns the held primary pointer into drags of the scroll view under it, as a finger scrolls
// a list: past a small threshold the drag takes over and the press it started on is dropped.
// Movement is handed to the view once per frame, so its fling speed is per frame too.
class ScrollDrag {
public:
    explicit ScrollDrag(World& world) : world_(world) {}

    // Screen pixels, y down.
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp();
    // Moves a scroll view under `screen` by wheel notches (positive: towards the top).
    void Wheel(Vec2 screen, float notches);

    void BeforeFrame();  // hands the frame's movement to the view, ends a released drag
    void AfterFrame();

    bool Dragging() const { return dragging_; }
    // The scroll view that would take a drag starting here, or nullptr.
    ScrollView* ViewAt(Vec2 screen) const;

    static constexpr float kThresholdPixels = 10;
    static constexpr float kWheelStep = 120;  // reference units per notch

private:
    World& world_;
    Ref<ScrollView> view_;
    Vec2 start_, last_, pending_;
    bool held_ = false, dragging_ = false, released_ = false;
};

}  // namespace engine::sdl
