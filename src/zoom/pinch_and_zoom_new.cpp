/*
 * Zooms a picture by scaling a pivot made as its parent, and pans it by moving the picture itself.
 * OnCreate builds the pivot and records the starting place and the view's corner; without a camera
 * it does neither and Ready() stays false. OnFrame turns touches into a pan, a restore or, through
 * Multi, a scale step, while ZoomAbout and PanBy let other inputs change the same pivot and
 * picture. Pinch steps skip the limits until a finger lifts; pans and ZoomAbout apply them at
 * once.
 */
#include "zoom/pinch_and_zoom_new.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace corvain {

engine::StaticValue<engine::Vec3> PinchAndZoomNew::prevPos{engine::Vec3{0, 0, 0}};

namespace {
float Length(engine::Vec2 v) { return std::hypot(v.x, v.y); }
bool Lifted(engine::TouchPhase p) {
    return p == engine::TouchPhase::Ended || p == engine::TouchPhase::Canceled;
}
}  // namespace

void PinchAndZoomNew::OnCreate() {
    engine::Object& picture = GetObject();
    view_ = camera ? camera.Get() : engine::Camera::Main(GetWorld());
    if (!view_) {
        engine::Log::Error("PinchAndZoomNew: no camera for '" + picture.Name() +
                           "'; the picture stays still");
        return;
    }
    engine::Vec3 at = picture.WorldPosition();
    // The pivot starts at the picture's mirrored x and y, the same place Restore gives it. The
    // picture's world position is set again after the change of parent, so it stays where it was.
    engine::Object* pivot = GetWorld().CreateObject("ParentObject", picture.Parent());
    pivot->SetWorldPosition({-at.x, -at.y, at.z});
    picture.SetParent(pivot, true);
    picture.SetWorldPosition(at);
    parentObject = pivot;

    engine::Rect screen = view_->PixelRect();
    // This is a world point, the top right corner of the camera's view, not a size in pixels;
    // WithinLimits multiplies it by the scale less 1.
    ScreenSize = view_->ScreenToWorldPoint({screen.max.x, screen.max.y, 0}).XY();
    originalPos = picture.WorldPosition();
    isMousePressed = false;
}

void PinchAndZoomNew::OnFrame() {
    if (!view_ || !parentObject) return;
    const engine::Input& input = GetWorld().GetInput();
    ScreenTouches touches(GetWorld());

    bool tryPan;
    if (input.PointerDown()) {
        isMousePressed = true;
        tryPan = true;
    } else if (input.PointerUp()) {
        isMousePressed = false;
        tryPan = false;
    } else {
        tryPan = input.PointerHeld();
    }

    engine::Vec2 scale = PivotScale();
    if (tryPan && touches.Count() == 1 && touches[0].phase == engine::TouchPhase::Moved &&
        (scale.x > MIN_SCALE || scale.y > MIN_SCALE)) {
        engine::Vec2 d = touches[0].deltaPosition;
        engine::Vec3 p = GetObject().WorldPosition();
        GetObject().SetWorldPosition(WithinLimits({p.x + 0.1f * d.x, p.y + 0.1f * d.y, p.z}));
        Multi(touches);
        return;
    }
    if (touches.Count() == 1 && touches[0].phase == engine::TouchPhase::Began && touches[0].tapCount == 2)
        Restore();
    Multi(touches);
}

void PinchAndZoomNew::checkForMultiTouch() {
    if (!view_ || !parentObject) return;
    Multi(ScreenTouches(GetWorld()));
}

void PinchAndZoomNew::Multi(const ScreenTouches& touches) {
    if (touches.Count() != 2) return;
    const ScreenTouch& a = touches[0];
    const ScreenTouch& b = touches[1];
    if (a.phase == engine::TouchPhase::Moved && b.phase == engine::TouchPhase::Moved) {
        engine::Vec2 mid = (a.position + b.position) * 0.5f;
        midPoint = view_->ScreenToWorldPoint({mid.x, mid.y, 0}).XY();
        curDist = a.position - b.position;
        prevDist = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
        // Only the sign of the change counts, not its size: each frame adds or takes one
        // scale_factor. With the defaults, growing from 1 takes 72 such frames, the last one cut
        // from 6.04 to 6.
        float change = Length(curDist) - Length(prevDist);
        engine::Vec2 s = PivotScale();
        if (change > 0) {
            if (s.x < MAXSCALE && s.y < MAXSCALE) {
                s = {std::min(MAXSCALE, s.x + scale_factor), std::min(MAXSCALE, s.y + scale_factor)};
                scaleFromPosition({s.x, s.y, 1}, {midPoint.x, midPoint.y, 0});
            }
        } else if (change < 0) {
            if (s.x > MIN_SCALE && s.y > MIN_SCALE) {
                s = {std::max(MIN_SCALE, s.x - scale_factor), std::max(MIN_SCALE, s.y - scale_factor)};
                scaleFromPosition({s.x, s.y, 1}, {midPoint.x, midPoint.y, 0});
            }
        }
        return;
    }
    // A finger that ended or was cancelled this frame is still in the list, so the pinch can be
    // settled here.
    if (Lifted(a.phase) || Lifted(b.phase)) {
        engine::Vec2 s = PivotScale();
        if (s.x < 1 || s.y < 1) {
            Restore();
        } else {
            GetObject().SetWorldPosition(WithinLimits(GetObject().WorldPosition()));
        }
    }
}

void PinchAndZoomNew::scaleFromPosition(engine::Vec3 scale, engine::Vec3 fromPos) {
    if (!parentObject) return;
    if (fromPos != static_cast<engine::Vec3>(prevPos)) MovePivotTo(fromPos);
    parentObject->layout.scale = {scale.x, scale.y};
    prevPos = fromPos;
}

void PinchAndZoomNew::MovePivotTo(engine::Vec3 point) {
    engine::Object& picture = GetObject();
    engine::Object& pivot = *parentObject;
    engine::Vec3 old = pivot.WorldPosition();
    float pictureZ = picture.WorldPosition().z;
    pivot.SetWorldPosition(point);
    engine::Vec2 k = pivot.layout.scale;
    engine::Vec2 local = picture.LocalPosition();
    // Local units are scaled by the pivot, so the shift is divided by its scale: at scale 2, a
    // pivot moved 6 to the right takes 3 off the local x, and 3 times 2 cancels the 6. The scale
    // must not be zero.
    picture.SetLocalPosition({local.x - (point.x - old.x) / k.x, local.y - (point.y - old.y) / k.y});
    picture.layout.z = pictureZ;
}

// Uses view_ unchecked, so call it only when Ready() is true.
engine::Vec2 PinchAndZoomNew::ScreenToWorld(engine::Vec2 screen) const {
    return view_->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
}

void PinchAndZoomNew::ZoomAbout(engine::Vec2 point, float scale) {
    if (!Ready()) return;
    // The pivot has to reach the point before the scale changes, since scaling a parent holds only
    // the pivot's own position still.
    MovePivotTo({point.x, point.y, 0});
    parentObject->layout.scale = {scale, scale};
    GetObject().SetWorldPosition(WithinLimits(GetObject().WorldPosition()));
}

void PinchAndZoomNew::PanBy(engine::Vec2 distance) {
    if (!Ready()) return;
    engine::Vec3 p = GetObject().WorldPosition();
    GetObject().SetWorldPosition(WithinLimits({p.x + distance.x, p.y + distance.y, p.z}));
}

void PinchAndZoomNew::Restore() {
    if (!Ready()) return;
    parentObject->layout.scale = {1, 1};
    parentObject->SetWorldPosition({-originalPos.x, -originalPos.y, originalPos.z});
    // The picture comes last because moving or scaling the pivot carries it along.
    GetObject().SetWorldPosition(originalPos);
}

// With the corner at 5 and scale 3 the limit is 10, so 12 becomes 10; at scale 1 it is 0. At scale
// 0.8 it is -1, so 0 becomes -1 and then 1.
engine::Vec3 PinchAndZoomNew::WithinLimits(engine::Vec3 p) const {
    engine::Vec2 s = PivotScale();
    auto limit = [](float v, float screen, float scale) {
        float l = screen * (scale - 1);
        if (v > l) v = l;
        if (v < -l) v = -l;
        return v;
    };
    return {limit(p.x, ScreenSize.x, s.x), limit(p.y, ScreenSize.y, s.y), p.z};
}

}  // namespace corvain
