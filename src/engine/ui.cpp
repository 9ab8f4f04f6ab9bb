/*
 * Applies value changes and moves scrolled content. Controls compare before they store, then call
 * a copy of their listener list. ScrollView stores no offset: it reads it from where content and
 * view lie, and all movement goes through SetOffset, which also updates the bar. Drag moves the
 * content directly, EndDrag turns the last movement into a speed, and OnFrame carries on with the
 * fling or spring.
 */
#include "engine/ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {

void Button::Press() {
    // A listener may destroy this button's screen: run from a copy.
    auto listeners = listeners_;
    for (auto& listener : listeners) listener();
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    auto listeners = listeners_;
    for (auto& listener : listeners) listener(on);
}

void ScrollBar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. Snapping precedes the comparison, so moves
    // within one step notify nobody.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    if (v == value_) return;
    value_ = v;
    auto listeners = listeners_;
    for (auto& listener : listeners) listener(v);
}

// The content hangs from the top of the view; its offset is how far it has moved up.
float ScrollView::VerticalRange() const {
    Object* c = content.Get();
    if (!c) return 0;
    return std::max(0.0f, c->WorldRect().Height() / c->WorldScale().y - GetObject().WorldRect().Height());
}

float ScrollView::Offset() const {
    Object* c = content.Get();
    if (!c) return 0;
    return c->WorldRect().max.y - GetObject().WorldRect().max.y;
}

void ScrollView::SetOffset(float offset) {
    Object* c = content.Get();
    if (!c) return;
    // Both edges shift by the same amount, so the content moves without changing size.
    float delta = offset - Offset();
    c->layout.offsetMin.y += delta;
    c->layout.offsetMax.y += delta;
    if (ScrollBar* bar = verticalBar.Get()) bar->SetValue(VerticalPosition());
}

// With a range of 1800, an offset of 450 gives 0.75; content that fits counts as being at the top.
float ScrollView::VerticalPosition() const {
    float range = VerticalRange();
    if (range <= 0) return 1;
    return std::clamp(1.0f - Offset() / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalPosition(float normalized) {
    // A running fling would otherwise carry the content away from the requested place.
    velocity_ = {};
    SetOffset((1.0f - std::clamp(normalized, 0.0f, 1.0f)) * VerticalRange());
}

// Signed distance past an end: negative above the top, positive below the bottom, 0 in between.
float ScrollView::Overshoot() const {
    float offset = Offset();
    if (offset < 0) return offset;
    float range = VerticalRange();
    return offset > range ? offset - range : 0;
}

void ScrollView::BeginDrag() {
    dragging_ = true;
    velocity_ = {};
    lastDelta_ = {};
}

void ScrollView::Drag(Vec2 canvasDelta) {
    if (!vertical || !content) return;
    // In a view 1200 high, an overshoot of 300 halves the movement: 1 / (1 + 300 / 1200 * 4).
    float dy = canvasDelta.y;
    // Past an end, elastic movement gives way less and less.
    if (movement == Movement::Elastic && Overshoot() != 0)
        dy *= 1.0f / (1.0f + std::abs(Overshoot()) / std::max(1.0f, GetObject().WorldRect().Height()) * 4);
    float next = Offset() + dy;
    if (movement == Movement::Clamped) next = std::clamp(next, 0.0f, VerticalRange());
    SetOffset(next);
    lastDelta_ = {0, dy};
}

void ScrollView::EndDrag() {
    dragging_ = false;
    float dt = static_cast<float>(GetWorld().DeltaTime());
    velocity_ = dt > 0 ? Vec2{0, lastDelta_.y / dt} : Vec2{};
}

bool ScrollView::Animating() const {
    return content && !dragging_ && (velocity_.y != 0 || (movement == Movement::Elastic && Overshoot() != 0));
}

void ScrollView::OnFrame() {
    if (dragging_ || !content) return;
    float dt = static_cast<float>(GetWorld().DeltaTime());
    if (dt <= 0) return;
    float over = Overshoot();
    if (movement == Movement::Elastic && over != 0) {
        // Spring back towards the nearest end; settles in about `elasticity` seconds.
        float k = std::min(1.0f, dt / std::max(0.01f, elasticity));
        velocity_ = {};
        float step = -over * k;
        // The last half unit is taken in one step, so the spring ends instead of creeping closer.
        if (std::abs(over + step) < 0.5f) step = -over;
        SetOffset(Offset() + step);
        return;
    }
    if (velocity_.y == 0) return;
    // The power keeps the slowing independent of frame length: two half-second frames keep as much
    // speed as one whole second.
    velocity_.y *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_.y) < 1) velocity_ = {};
    float next = Offset() + velocity_.y * dt;
    if (movement == Movement::Clamped) {
        float clamped = std::clamp(next, 0.0f, VerticalRange());
        if (clamped != next) velocity_ = {};
        next = clamped;
    }
    SetOffset(next);
}

}  // namespace engine
