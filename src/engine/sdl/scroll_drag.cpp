#include "engine/sdl/scroll_drag.hpp"

#include <cmath>
#include <vector>

namespace engine::sdl {

ScrollView* ScrollDrag::ViewAt(Vec2 screen) const {
    Vec2 point = world_.ScreenToCanvas(screen);
    std::vector<Object*> order = world_.DrawOrderAt(point);
    // The topmost thing that takes the pointer decides: a pop-up's backdrop over a list
    // keeps the list still.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Object* o = *it;
        const Image* image = o->GetComponent<Image>();
        bool takes =
            o->GetComponent<ScrollView>() || o->GetComponent<Selectable>() || (image && image->blocksTaps);
        if (!takes || !o->WorldRect().Contains(point)) continue;
        for (Object* up = o; up; up = up->Parent())
            if (ScrollView* v = up->GetComponent<ScrollView>(); v && v->content) return v;
        return nullptr;
    }
    return nullptr;
}

void ScrollDrag::PointerDown(Vec2 screen) {
    view_ = ViewAt(screen);
    start_ = last_ = screen;
    pending_ = {};
    held_ = true;
    dragging_ = released_ = false;
}

void ScrollDrag::PointerMove(Vec2 screen) {
    if (!held_ || !view_) return;
    if (!dragging_) {
        Vec2 d = screen - start_;
        if (std::hypot(d.x, d.y) < kThresholdPixels) return;
        dragging_ = true;
        last_ = screen;
        view_->BeginDrag();
        return;
    }
    pending_ = pending_ + (screen - last_);
    last_ = screen;
}

void ScrollDrag::PointerUp() {
    held_ = false;
    if (dragging_) released_ = true;
}

void ScrollDrag::Wheel(Vec2 screen, float notches) {
    ScrollView* view = ViewAt(screen);
    if (!view || view->Dragging()) return;
    float range = view->VerticalRange();
    if (range <= 0) return;
    view->SetVerticalPosition(view->VerticalPosition() + notches * kWheelStep / range);
}

void ScrollDrag::BeforeFrame() {
    if (!dragging_) return;
    // The release this frame must not press the tile the finger ends on.
    world_.CancelPointerPress();
    ScrollView* view = view_.Get();
    if (!view) {
        dragging_ = released_ = false;
        return;
    }
    float s = world_.CanvasScale();
    // Every frame, moved or not, so a finger that stops before lifting does not fling.
    view->Drag({pending_.x / s, -pending_.y / s});
    pending_ = {};
    if (released_) {
        view->EndDrag();
        dragging_ = released_ = false;
        view_.Reset();
    }
}

void ScrollDrag::AfterFrame() {
    if (dragging_) world_.CancelPointerPress();
}

}  // namespace engine::sdl
