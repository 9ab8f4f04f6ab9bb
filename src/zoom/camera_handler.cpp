/*
 * Each frame reads either the touch screen or the mouse and turns both into the same two moves,
 * PanCamera and ZoomCamera. Pans and pinches are measured against positions saved in an earlier
 * frame, so each begins with a frame that only records them. The camera is looked up once, at
 * creation, and without one the frames do nothing.
 */
#include "zoom/camera_handler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "zoom/screen_touches.hpp"

namespace corvain {

void CameraHandler::OnCreate() { cam = GetObject().GetComponent<engine::Camera>(); }

void CameraHandler::OnFrame() {
    if (!cam) return;
    // We never run as a web player, so a touch screen decides alone.
    if (GetWorld().GetInput().TouchSupported()) {
        HandleTouch();
    } else {
        HandleMouse();
    }
}

void CameraHandler::HandleTouch() {
    ScreenTouches touches(GetWorld());
    switch (touches.Count()) {
        case 1: {
            wasZoomingLastFrame = false;
            const ScreenTouch& t = touches[0];
            if (t.phase == engine::TouchPhase::Began) {
                lastPanPosition = t.position;
                // Only the finger that set lastPanPosition may pan; another finger's distance from
                // that point would mean nothing.
                panFingerId = t.fingerId;
            } else if (t.fingerId == panFingerId && t.phase == engine::TouchPhase::Moved) {
                PanCamera(t.position);
            }
            break;
        }
        case 2: {
            engine::Vec2 now[2] = {touches[0].position, touches[1].position};
            if (!wasZoomingLastFrame) {
                lastZoomPositions[0] = now[0];
                lastZoomPositions[1] = now[1];
                wasZoomingLastFrame = true;
            } else {
                engine::Vec2 before = lastZoomPositions[0] - lastZoomPositions[1];
                engine::Vec2 after = now[0] - now[1];
                // Fingers going from 200 to 250 apart give 50, which at 0.1 takes 5 off the field
                // of view.
                ZoomCamera(std::hypot(after.x, after.y) - std::hypot(before.x, before.y), ZoomSpeedTouch);
                lastZoomPositions[0] = now[0];
                lastZoomPositions[1] = now[1];
            }
            break;
        }
        default:
            // Ends the pinch, so the next one starts from its own positions.
            wasZoomingLastFrame = false;
            break;
    }
}

void CameraHandler::HandleMouse() {
    const engine::Input& input = GetWorld().GetInput();
    engine::Vec2 pointer = ScreenTouches(GetWorld()).Pointer();
    if (input.PointerDown()) {
        lastPanPosition = pointer;
    } else if (input.PointerHeld()) {
        PanCamera(pointer);
    }
    ZoomCamera(input.GetAxis("Mouse ScrollWheel"), ZoomSpeedMouse);
}

void CameraHandler::PanCamera(engine::Vec2 newPanPosition) {
    // Old minus new moves the camera against the pointer: a viewport offset of -0.1 in x, times
    // 20, shifts it by -2. Vertical movement goes to z, and the camera's height stays.
    engine::Vec2 d = lastPanPosition - newPanPosition;
    engine::Vec3 offset = cam->ScreenToViewportPoint({d.x, d.y, 0});
    engine::Vec3 p = cam->position + engine::Vec3{offset.x * PanSpeed, 0, offset.y * PanSpeed};
    p.x = std::clamp(p.x, BoundsX.x, BoundsX.y);
    p.z = std::clamp(p.z, BoundsZ.x, BoundsZ.y);
    cam->position = p;
    // Saved even when a bound held the camera, so turning the drag back moves it at once.
    lastPanPosition = newPanPosition;
}

void CameraHandler::ZoomCamera(float offset, float speed) {
    if (offset == 0) return;
    cam->fieldOfView = std::clamp(cam->fieldOfView - offset * speed, ZoomBounds.x, ZoomBounds.y);
}

}  // namespace corvain
