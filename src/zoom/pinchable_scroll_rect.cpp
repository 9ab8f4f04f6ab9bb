/*
 * Keeps the wanted zoom, _currentZoom, apart from the scale the content has: pinch and wheel set
 * only the first, and OnFrame eases the second towards it before the base class runs its own
 * frame. A pinch is measured against the distance and zoom at its start, not against the frame
 * before. SetOffset moves the view with one finger unless a pinch is running or blockPan is set.
 */
#include "zoom/pinchable_scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "zoom/screen_touches.hpp"

namespace corvain {

namespace {
float Length(engine::Vec2 v) { return std::hypot(v.x, v.y); }
}  // namespace

void PinchableScrollRect::OnCreate() { GetWorld().GetInput().SetMultiTouchEnabled(true); }

engine::Vec2 PinchableScrollRect::ContentPoint(engine::Vec2 screen) const {
    const engine::World& world = GetWorld();
    // Up undoes itself, so it also turns y up back into the y down that ScreenToCanvas takes: on a
    // screen 1000 high, 300 becomes 700.
    engine::Vec2 canvas = world.ScreenToCanvas(ScreenTouches::Up(screen, world.ScreenSize().y));
    return content->CanvasToLocal(canvas);
}

void PinchableScrollRect::OnPinchStart(engine::Vec2 a, engine::Vec2 b) {
    // Distances in the content's space shrink as its scale grows; multiplying by the scale cancels
    // that, so the easing does not feed back into the pinch.
    _startPinchDist = Length(ContentPoint(a) - ContentPoint(b)) * content->layout.scale.x;
    _startPinchZoom = _currentZoom;
    _startPinchScreenPosition = (a + b) * 0.5f;
    _startPinchCenterPosition = ContentPoint(_startPinchScreenPosition);
    blockPan = true;
}

void PinchableScrollRect::OnPinch(engine::Vec2 a, engine::Vec2 b) {
    // Two fingers starting on one point give no distance to divide by. Otherwise, a start of 200
    // at zoom 1 and a distance of 300 now ask for 1.5, while 500 would ask for 2.5 and is held to
    // the default 2.
    if (_startPinchDist <= 0) return;
    float now = Length(ContentPoint(a) - ContentPoint(b)) * content->layout.scale.x;
    _currentZoom = std::clamp(now / _startPinchDist * _startPinchZoom, _minZoom, _maxZoom);
}

void PinchableScrollRect::OnFrame() {
    if (!content) {
        ScrollView::OnFrame();
        return;
    }
    ScreenTouches touches(GetWorld());
    if (touches.Count() == 2) {
        if (!_isPinching) {
            _isPinching = true;
            OnPinchStart(touches[0].position, touches[1].position);
        }
        OnPinch(touches[0].position, touches[1].position);
    } else {
        if (_isPinching) StartSequence(KeepsInLimits());
        _isPinching = false;
        // Panning stays blocked until no finger is left, so the one remaining after a pinch does
        // not drag the view.
        if (touches.Count() == 0) blockPan = false;
    }

    float wheel = GetWorld().GetInput().GetAxis("Mouse ScrollWheel");
    if (wheel != 0) {
        _currentZoom = std::clamp(_currentZoom * (1 + wheel * _mouseWheelSensitivity), _minZoom, _maxZoom);
        _startPinchScreenPosition = touches.Pointer();
        _startPinchCenterPosition = ContentPoint(_startPinchScreenPosition);
    }

    engine::Vec2& scale = content->layout.scale;
    if (std::abs(scale.x - _currentZoom) > 0.001f) {
        // With the default speed of 10, a frame of 0.02 s closes a fifth of the gap. The cap at 1
        // makes a long frame land on the wanted zoom instead of passing it.
        float t = std::clamp(_zoomLerpSpeed * static_cast<float>(GetWorld().DeltaTime()), 0.0f, 1.0f);
        scale = scale + (engine::Vec2{_currentZoom, _currentZoom} - scale) * t;
    }
    ScrollView::OnFrame();
}

// The threshold matches the one in OnFrame, so the zoom counts as moving just as long as OnFrame
// still changes the scale.
bool PinchableScrollRect::Animating() const {
    return ScrollView::Animating() || (content && std::abs(content->layout.scale.x - _currentZoom) > 0.001f);
}

// Instead of placing the content, the view itself follows the first finger.
void PinchableScrollRect::SetOffset(float) {
    if (_isPinching || blockPan) return;
    ScreenTouches touches(GetWorld());
    if (touches.Count() < 1 || touches[0].phase != engine::TouchPhase::Moved) return;
    engine::Vec2 d = touches[0].deltaPosition;
    float step = 0.1f * static_cast<float>(GetWorld().DeltaTime());
    GetObject().SetWorldPosition(GetObject().WorldPosition() + engine::Vec3{-d.x * step, -d.y * step, 0});
}

engine::Sequence PinchableScrollRect::KeepsInLimits() {
    movement = Movement::Elastic;
    co_await engine::WaitSeconds{0.3};
    movement = Movement::Clamped;
}

}  // namespace corvain
