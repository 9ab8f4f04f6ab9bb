#include "zoom/pan.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "zoom/screen_touches.hpp"

namespace corvain {

void Pan::OnFrame() {
    ScreenTouches touches(GetWorld());
    if (touches.Count() < 1 || touches[0].phase != engine::TouchPhase::Moved) return;
    engine::Vec2 d = touches[0].deltaPosition;
    float step = speed * static_cast<float>(GetWorld().DeltaTime());
    // No rotation in our scenes, so the object's own axes are the world's.
    GetObject().SetWorldPosition(GetObject().WorldPosition() + engine::Vec3{-d.x * step, -d.y * step, 0});
}

}  // namespace corvain
