/*
 * Works on the main camera, looked up anew each frame, from touches, the held pointer and the
 * wheel. Two touches change the size and rule out the drag in that frame, while the wheel step
 * runs after either one. The press has to be recorded before the drag, which measures from
 * touchStart.
 */
#include "zoom/pan_zoom.hpp"

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "zoom/screen_touches.hpp"

namespace corvain {

void PanZoom::OnCreate() {
    width = GetWorld().ScreenSize().x / 2;
    height = GetWorld().ScreenSize().y / 2;
    position = {0, 0, 0};
}

void PanZoom::OnFrame() {
    const engine::Input& input = GetWorld().GetInput();
    ScreenTouches touches(GetWorld());
    engine::Camera* cam = engine::Camera::Main(GetWorld());
    engine::Vec2 pointer = touches.Pointer();

    // The drag below needs where the pointer went down: recorded here, as Pan1 does.
    if (input.PointerDown() && cam) touchStart = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    if (input.PointerDown() && touches.Count() > 0 && touches[0].phase == engine::TouchPhase::Moved) {
        engine::Vec2 t = touches[0].position;
        position = {-(t.x - width) / width, (t.y - height) / height, 0};
        GetObject().SetWorldPosition(position);
    }
    if (!cam) return;
    if (touches.Count() == 2) {
        // Fingers going from 300 to 400 apart give 1, so a size of 5 becomes 4.
        float z = (ScreenTouches::Distance(touches[0], touches[1]) -
                   ScreenTouches::PreviousDistance(touches[0], touches[1])) *
                  0.01f;
        cam->orthographicSize = std::clamp(cam->orthographicSize - z, zoomOutMin, zoomOutMax);
    } else if (input.PointerHeld()) {
        cam->position = cam->position + touchStart - cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    }
    // Runs with the wheel at rest too, which keeps the size within its limits whenever there is a
    // main camera.
    cam->orthographicSize =
        std::clamp(cam->orthographicSize - input.GetAxis("Mouse ScrollWheel"), zoomOutMin, zoomOutMax);
}

}  // namespace corvain
