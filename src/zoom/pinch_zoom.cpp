/*
 * Moves and zooms the camera on its own object from two touches. OnStart stores the starting size
 * and field of view as upper limits, and without a camera OnFrame returns at once. When a finger
 * lands, OnFrame fixes the world point under the pinch centre; it then places the camera to hold
 * that point there, and changes the zoom last.
 */
#include "zoom/pinch_zoom.hpp"

#include <algorithm>
#include <string>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "zoom/screen_touches.hpp"

namespace corvain {

void PinchZoom::OnStart() {
    camera_ = GetObject().GetComponent<engine::Camera>();
    if (!camera_) {
        engine::Log::Error("PinchZoom: no camera on '" + GetObject().Name() + "'");
        return;
    }
    maximumOrthoSize = camera_->orthographicSize;
    maximumFOVSize = camera_->fieldOfView;
    engine::Log::Info(std::to_string(maximumOrthoSize));
    engine::Log::Info(std::to_string(maximumFOVSize));
}

void PinchZoom::OnFrame() {
    engine::Camera* cam = camera_.Get();
    ScreenTouches touches(GetWorld());
    if (!cam || touches.Count() != 2) return;
    const ScreenTouch& a = touches[0];
    const ScreenTouch& b = touches[1];
    // Positive when the fingers close in, which enlarges the size or angle and so zooms out.
    float diff = ScreenTouches::PreviousDistance(a, b) - ScreenTouches::Distance(a, b);
    engine::Vec2 screen = touches.ScreenSize();
    // World units per pixel: size 5 on a screen 1000 pixels high gives 5 / 500 = 0.01.
    float unit = cam->orthographicSize / (screen.y * 0.5f);
    engine::Vec2 half{static_cast<float>(static_cast<int>(screen.x) / 2),
                      static_cast<float>(static_cast<int>(screen.y) / 2)};
    engine::Vec2 mid = (a.position + b.position) * 0.5f;

    if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
        initialMidpoint = mid - half;
        initialSceenMidPoint = cam->position + engine::Vec3{initialMidpoint.x, initialMidpoint.y, 0} * unit;
    }
    engine::Vec2 from = mid - half;
    cam->position = {initialSceenMidPoint.x - unit * from.x, initialSceenMidPoint.y - unit * from.y, 0};

    if (cam->orthographic) {
        // A step past the maximum is dropped whole, not cut short: at 4.9 with a maximum of 5, a
        // step of 0.2 changes nothing.
        if (cam->orthographicSize + diff * orthoZoomSpeed <= maximumOrthoSize)
            cam->orthographicSize += diff * orthoZoomSpeed;
        cam->orthographicSize = std::max(cam->orthographicSize, 0.1f);
    } else {
        if (cam->fieldOfView + diff * perspectiveZoomSpeed <= maximumFOVSize)
            cam->fieldOfView += diff * perspectiveZoomSpeed;
        cam->fieldOfView = std::clamp(cam->fieldOfView, 0.1f, 179.9f);
    }
}

}  // namespace corvain
