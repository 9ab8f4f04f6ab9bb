/*
 * Takes a snapshot of the engine's touches and pointer in y-up pixels. Positions are mirrored on
 * the screen height while deltas just change sign, as a difference has no origin: at height 1920,
 * y 500 becomes 1420 and a delta of 8 becomes -8.
 */
#include "zoom/screen_touches.hpp"

#include <cmath>

namespace corvain {

ScreenTouches::ScreenTouches(const engine::World& world) : screen_(world.ScreenSize()) {
    const engine::Input& input = world.GetInput();
    for (const engine::Touch& t : input.Touches())
        touches_.push_back({t.fingerId,
                            Up(t.position, screen_.y),
                            {t.deltaPosition.x, -t.deltaPosition.y},
                            t.tapCount,
                            t.phase});
    pointer_ = Up(input.PointerPosition(), screen_.y);
}

float ScreenTouches::Distance(const ScreenTouch& a, const ScreenTouch& b) {
    engine::Vec2 d = a.position - b.position;
    return std::hypot(d.x, d.y);
}

float ScreenTouches::PreviousDistance(const ScreenTouch& a, const ScreenTouch& b) {
    engine::Vec2 d = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
    return std::hypot(d.x, d.y);
}

}  // namespace corvain
