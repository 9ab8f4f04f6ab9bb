#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class World;

// A view of the world of its own object (see Object::WorldPosition): the object's rectangle
// on screen shows the part of that space around `position`. Screen points here are pixels with
// y up and the origin at the bottom left, as the pan and zoom components read touches.
// Drawing does not go through cameras: a camera that has not moved shows exactly what is drawn.
class Camera : public Component {
public:
    bool main = false;  // found by Camera::Main
    bool orthographic = true;
    float orthographicSize = 0;  // half the view's height in world units; 0: fit the rectangle
    float fieldOfView = 60;      // vertical, degrees
    Vec3 position{0, 0, -10};

    // The first visible camera marked main, or nullptr.
    static Camera* Main(const World& world);

    // The camera's part of the screen, y up.
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().Width(); }
    float PixelHeight() const { return PixelRect().Height(); }
    float Aspect() const;

    // z of a screen point is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Viewport: (0, 0) bottom left to (1, 1) top right of PixelRect; z the distance.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;

protected:
    void OnCreate() override;

private:
    float HalfHeight() const;  // the orthographic size, or half the rectangle while it is 0
    // World units per screen pixel at a distance (orthographic: everywhere the same).
    float UnitsPerPixel(float distance) const;
};

}  // namespace engine
