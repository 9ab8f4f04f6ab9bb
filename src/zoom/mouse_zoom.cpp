/*
 * Feeds the mouse into the PinchAndZoomNew on the same object, which owns the scale and the
 * limits; only the state of a drag is kept here. Each frame handles press, drag and release first
 * and the wheel second, with one pointer position for both.
 */
#include "zoom/mouse_zoom.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "zoom/screen_touches.hpp"

namespace corvain {

void MouseZoom::OnStart() {
    zoom_ = GetObject().GetComponent<PinchAndZoomNew>();
    if (!zoom_) engine::Log::Error("MouseZoom: no PinchAndZoomNew on '" + GetObject().Name() + "'");
}

void MouseZoom::OnFrame() {
    PinchAndZoomNew* zoom = zoom_.Get();
    const engine::World& world = GetWorld();
    const engine::Input& input = world.GetInput();
    // Fingers, and the two a Ctrl + drag makes of the mouse, belong to the pinch.
    if (!zoom || !zoom->Ready() || !input.PointerIsMouse() || input.TouchCount() > 0) {
        dragging_ = false;
        return;
    }
    const engine::Vec2 pointer = ScreenTouches(world).Pointer();
    if (input.PointerDown()) {
        // A drag has to begin on the picture, but it goes on when the pointer leaves it.
        dragging_ = PointerOver(GetObject());
        last_ = pointer;
        if (dragging_ && input.PointerClicks() >= 2) {
            zoom->Restore();
            dragging_ = false;
        }
    } else if (dragging_ && input.PointerHeld()) {
        zoom->PanBy(zoom->ScreenToWorld(pointer) - zoom->ScreenToWorld(last_));
        last_ = pointer;
    }
    if (input.PointerUp()) dragging_ = false;

    const float notches = input.ScrollDelta();
    if (notches == 0 || !PointerOver(GetObject())) return;
    const float now = zoom->PivotScale().x;
    // With the default 1.25, two notches up take scale 1 to 1.5625; the floor of 1 keeps the wheel
    // from shrinking the picture as a pinch can.
    const float scale = std::clamp(now * std::pow(zoomPerNotch, notches), 1.0f, zoom->MAXSCALE);
    if (scale != now) zoom->ZoomAbout(zoom->ScreenToWorld(pointer), scale);
}

}  // namespace corvain
