#pragma once
#include <vector>

#include "engine/input.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"

namespace corvain {

// One touch as the pan and zoom components reason about it: screen pixels with y up and the
// origin at the bottom left, like the cameras' screen points.
struct ScreenTouch {
    int fingerId = 0;
    engine::Vec2 position;
    engine::Vec2 deltaPosition;
    int tapCount = 1;
    engine::TouchPhase phase = engine::TouchPhase::Began;
};

// The engine's touches and pointer are y down; this is the one place they are turned over.
class ScreenTouches {
public:
    explicit ScreenTouches(const engine::World& world);
    int Count() const { return static_cast<int>(touches_.size()); }
    const ScreenTouch& operator[](int index) const { return touches_[static_cast<std::size_t>(index)]; }
    engine::Vec2 Pointer() const { return pointer_; }
    engine::Vec2 ScreenSize() const { return screen_; }

    static engine::Vec2 Up(engine::Vec2 pixels, float screenHeight) {
        return {pixels.x, screenHeight - pixels.y};
    }
    // Length of the vector between two touches, now and one frame earlier.
    static float Distance(const ScreenTouch& a, const ScreenTouch& b);
    static float PreviousDistance(const ScreenTouch& a, const ScreenTouch& b);

private:
    std::vector<ScreenTouch> touches_;
    engine::Vec2 pointer_;
    engine::Vec2 screen_;
};

// Whether the pointer is over `target`: the topmost thing drawn under it is `target` or lies
// inside it, as a wheel's scroll event finds what it goes to.
bool PointerOver(const engine::Object& target);

}  // namespace corvain
