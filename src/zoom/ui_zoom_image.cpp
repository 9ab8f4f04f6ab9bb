/*
 * Scales its own object with the wheel while the pointer is over it, and at creation makes that
 * object the content of the nearest scroll view found on itself or its parents.
 */
#include "zoom/ui_zoom_image.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "zoom/screen_touches.hpp"

namespace corvain {

void UIZoomImage::OnCreate() {
    initialScale = GetObject().layout.scale;
    for (engine::Object* o = &GetObject(); o; o = o->Parent()) {
        if (auto* view = o->GetComponent<engine::ScrollView>()) {
            view->content = &GetObject();
            break;
        }
    }
}

void UIZoomImage::OnFrame() {
    float notches = GetWorld().GetInput().ScrollDelta();
    if (notches != 0 && PointerOver(GetObject())) OnScroll(notches);
}

void UIZoomImage::OnScroll(float vertical) {
    engine::Log::Info("onscroll");
    engine::Vec2 desired = GetObject().layout.scale + engine::Vec2{1, 1} * (vertical * zoomSpeed);
    // The starting scale is the floor: from 2, a maxZoom of 3 allows 2 to 6. std::clamp needs the
    // lower bound not above the upper, so maxZoom must be at least 1 for a positive starting
    // scale.
    desired.x = std::clamp(desired.x, initialScale.x, initialScale.x * maxZoom);
    desired.y = std::clamp(desired.y, initialScale.y, initialScale.y * maxZoom);
    GetObject().layout.scale = desired;
}

}  // namespace corvain
