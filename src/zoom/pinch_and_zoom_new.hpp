#pragma once
#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/static_value.hpp"
#include "zoom/screen_touches.hpp"

namespace corvain {

// Sits on a picture: a two-finger pinch zooms about the point between the fingers in fixed
// steps per frame, one finger pans while zoomed, a double tap restores, and lifting a finger
// after a pinch resets a shrunk picture or pulls a grown one back within the view. The zoom
// is the scale of a pivot made around the picture, so the picture's own scale never changes.
class PinchAndZoomNew : public engine::Component {
public:
    float scale_factor = 0.07f;
    float MAXSCALE = 6;
    float MIN_SCALE = 0.6f;
    bool isMousePressed = false;
    engine::Vec2 prevDist;
    engine::Vec2 curDist;
    engine::Vec2 midPoint;
    engine::Vec2 ScreenSize;
    engine::Vec3 originalPos;
    engine::Ref<engine::Object> parentObject;
    // The point of the last scale step, one for every picture of every screen.
    static engine::StaticValue<engine::Vec3> prevPos;

    // The camera whose world the picture is placed in (scene data); empty: the main camera.
    engine::Ref<engine::Camera> camera;

    void scaleFromPosition(engine::Vec3 scale, engine::Vec3 fromPos);
    void checkForMultiTouch();

    // For other inputs on the same picture (the mouse): the zoom's own state and limits.
    bool Ready() const { return view_ && parentObject; }
    engine::Vec2 PivotScale() const { return parentObject->layout.scale; }
    // A screen point (pixels, y up) in the picture's world.
    engine::Vec2 ScreenToWorld(engine::Vec2 screen) const;
    // Scales to `scale` about a world point, which stays where it is on the screen, then pulls
    // the picture back within the limits.
    void ZoomAbout(engine::Vec2 point, float scale);
    // Moves the picture by a world distance, within the limits.
    void PanBy(engine::Vec2 distance);
    // Scale 1 at the starting place, as a double tap leaves it.
    void Restore();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Moves the pivot to a world point while the picture stays where it is on the screen.
    void MovePivotTo(engine::Vec3 point);
    // The pan limits: first the upper, then the lower comparison, so below scale 1 the lower wins.
    engine::Vec3 WithinLimits(engine::Vec3 position) const;
    void Multi(const ScreenTouches& touches);

    engine::Camera* view_ = nullptr;
};

}  // namespace corvain
