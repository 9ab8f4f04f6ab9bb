/*
 * Converts points between screen pixels, world units and a camera's viewport. Conversions to and
 * from the world measure from the centre of PixelRect, which matches position, and scale by
 * UnitsPerPixel. World to screen goes through the viewport, so both share one fallback for a view
 * without area.
 */
#include "engine/camera.hpp"

#include <cmath>
#include <numbers>

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {

void Camera::OnCreate() {
    if (orthographicSize <= 0) orthographicSize = HalfHeight();
}

float Camera::HalfHeight() const {
    if (orthographicSize > 0) return orthographicSize;
    return GetObject().WorldRect().Height() / GetObject().WorldScale().y / 2;
}

Camera* Camera::Main(const World& world) {
    for (Object* root : world.Roots())
        for (Camera* camera : root->ComponentsInChildren<Camera>(false))
            if (camera->main && camera->Visible()) return camera;
    return nullptr;
}

Rect Camera::PixelRect() const {
    const World& world = GetWorld();
    Rect down = world.CanvasToScreen(GetObject().WorldRect());
    float height = world.ScreenSize().y;
    // Flipping y swaps the edges: on a screen 1080 high, 100 to 400 downwards becomes 680 to 980
    // upwards.
    return {{down.min.x, height - down.max.y}, {down.max.x, height - down.min.y}};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.Height() > 0 ? r.Width() / r.Height() : 1;
}

float Camera::UnitsPerPixel(float distance) const {
    // Dividing by 360 both halves the angle and turns it into radians: 60 degrees at distance 10
    // gives 10 * tan(30 degrees), about 5.77.
    float halfHeight =
        orthographic ? HalfHeight() : distance * std::tan(fieldOfView * std::numbers::pi_v<float> / 360);
    float pixels = PixelHeight();
    return pixels > 0 ? 2 * halfHeight / pixels : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 offset = (screen.XY() - PixelRect().Center()) * UnitsPerPixel(screen.z);
    return {position.x + offset.x, position.y + offset.y, position.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    Rect r = PixelRect();
    return {r.min.x + v.x * r.Width(), r.min.y + v.y * r.Height(), v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 d = world - position;
    float perPixel = UnitsPerPixel(d.z);
    Rect r = PixelRect();
    // A perspective point level with or behind the camera has no positive scale and lands at the
    // centre, as does a point in an empty view.
    if (perPixel <= 0 || r.Width() <= 0 || r.Height() <= 0) return {0.5f, 0.5f, d.z};
    return {d.x / (perPixel * r.Width()) + 0.5f, d.y / (perPixel * r.Height()) + 0.5f, d.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Rect r = PixelRect();
    if (r.Width() <= 0 || r.Height() <= 0) return {0, 0, screen.z};
    return {(screen.x - r.min.x) / r.Width(), (screen.y - r.min.y) / r.Height(), screen.z};
}

}  // namespace engine
