/*
 * Copies the touches and the pointer once, at construction, with y turned up, so a ScreenTouches
 * describes one frame and has to be built anew for the next. PointerOver stands apart: it hands
 * the engine's own y down pointer to the canvas and searches what is drawn there.
 */
#include "zoom/screen_touches.hpp"

#include <cmath>
#include <vector>

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace corvain {

ScreenTouches::ScreenTouches(const engine::World& world) : screen_(world.ScreenSize()) {
    const engine::Input& input = world.GetInput();
    // A position is flipped about the screen height but a movement only changes sign: on a screen
    // 1000 high, y 300 becomes 700 and a movement of 5 becomes -5.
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

bool PointerOver(const engine::Object& target) {
    const engine::World& world = target.GetWorld();
    engine::Vec2 point = world.ScreenToCanvas(world.GetInput().PointerPosition());
    std::vector<engine::Object*> order = world.DrawOrderAt(point);
    // The search runs from the last drawn to the first, and the first visible hit decides:
    // something unrelated on top of the target gives false.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        engine::Object* o = *it;
        bool drawn = o->GetComponent<engine::Image>() || o->GetComponent<engine::Selectable>() ||
                     o->GetComponent<engine::Label>();
        if (!drawn || !o->WorldRect().Contains(point)) continue;
        for (const engine::Object* up = o; up; up = up->Parent())
            if (up == &target) return true;
        return false;
    }
    return false;
}

}  // namespace corvain
