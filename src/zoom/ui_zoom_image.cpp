/*
 * Scales its object with the mouse wheel while the pointer is over it or over a child on top of
 * it. OnCreate keeps the starting scale as the lower bound and makes the object the content of the
 * nearest scroll view. OnFrame reads the wheel and asks UnderPointer before it calls OnScroll.
 */
#include "zoom/ui_zoom_image.hpp"

#include <algorithm>
#include <vector>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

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

// The wheel's scroll event goes to what is drawn topmost under the pointer and up its parents.
bool UIZoomImage::UnderPointer() const {
    const engine::World& world = GetWorld();
    engine::Vec2 point = world.ScreenToCanvas(world.GetInput().PointerPosition());
    std::vector<engine::Object*> order = world.DrawOrderAt(point);
    // Walks the draw order backwards, from the topmost object down.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        engine::Object* o = *it;
        bool target = o->GetComponent<engine::Image>() || o->GetComponent<engine::Selectable>() ||
                      o->GetComponent<engine::Label>();
        // Objects without an image, selectable or label let the pointer through.
        if (!target || !o->WorldRect().Contains(point)) continue;
        for (engine::Object* up = o; up; up = up->Parent())
            if (up == &GetObject()) return true;
        // The first hit decides, so something unrelated drawn over the image blocks the zoom.
        return false;
    }
    return false;
}

void UIZoomImage::OnFrame() {
    float notches = GetWorld().GetInput().ScrollDelta();
    if (notches != 0 && UnderPointer()) OnScroll(notches);
}

void UIZoomImage::OnScroll(float vertical) {
    engine::Log::Info("onscroll");
    // The step is added, not multiplied: from scale 1, two notches at speed 0.1 give 1.2, and one
    // notch down from the starting scale is clamped back to it.
    engine::Vec2 desired = GetObject().layout.scale + engine::Vec2{1, 1} * (vertical * zoomSpeed);
    desired.x = std::clamp(desired.x, initialScale.x, initialScale.x * maxZoom);
    desired.y = std::clamp(desired.y, initialScale.y, initialScale.y * maxZoom);
    GetObject().layout.scale = desired;
}

}  // namespace corvain
