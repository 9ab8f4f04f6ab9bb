/*
 * Saves the world point under the pointer on the press and, while it is held, shifts the main
 * camera by that point minus the one now under the pointer.
 */
#include "zoom/pan1.hpp"

#include "engine/camera.hpp"
#include "engine/world.hpp"
#include "zoom/screen_touches.hpp"

namespace corvain {

void Pan1::OnFrame() {
    engine::Camera* cam = engine::Camera::Main(GetWorld());
    if (!cam) return;
    const engine::Input& input = GetWorld().GetInput();
    engine::Vec2 p = ScreenTouches(GetWorld()).Pointer();
    if (input.PointerDown()) touchStart = cam->ScreenToWorldPoint({p.x, p.y, 0});
    if (input.PointerHeld())
        cam->position = cam->position + touchStart - cam->ScreenToWorldPoint({p.x, p.y, 0});
}

}  // namespace corvain
