/*
 * Turns finger, mouse and wheel actions into the input that the world's next frame reads. Fingers
 * are tracked in fingers_, which Frame publishes before it steps the world, while primary_ names
 * the one finger that also drives the pointer.
 */
#include "app/frontend.hpp"

namespace corvain {

void HeadlessFrontend::Finger(FingerAction action, int id, engine::Vec2 screen) {
    engine::World& world = game_.World();
    engine::Input& input = world.GetInput();
    switch (action) {
        case FingerAction::Down:
            // A repeated Down for a finger already held is ignored, so it cannot restart the touch
            // or alter its tap count.
            if (fingers_.Has(id)) return;
            fingers_.Begin(id, screen, fingers_.TapCount(screen, world.RealTime()));
            if (!primary_) {
                primary_ = id;
                input.SetPointerSource(false, fingers_.TapCountOf(id));
                input.SetPointer(screen, true);
            }
            return;
        case FingerAction::Move:
            fingers_.Move(id, screen);
            if (primary_ == id) input.SetPointer(screen, true);
            return;
        case FingerAction::Up:
            if (!fingers_.Has(id)) return;
            fingers_.Lifted(screen, world.RealTime(), fingers_.TapCountOf(id));
            fingers_.End(id, screen);
            // Another finger still down does not inherit the pointer; the next Down claims it.
            if (primary_ == id) {
                primary_.reset();
                input.SetPointer(screen, false);
            }
            return;
    }
}

void HeadlessFrontend::Mouse(MouseAction action, engine::Vec2 screen, int clicks) {
    engine::Input& input = game_.World().GetInput();
    if (primary_) return;  // a finger has the pointer, as a touch screen gives it
    switch (action) {
        case MouseAction::Down:
            input.SetPointerSource(true, clicks);
            input.SetPointer(screen, true);
            return;
        case MouseAction::Move:
            input.SetPointerSource(true, input.PointerClicks());
            // A move keeps the button state and click count, so a drag stays a drag.
            input.SetPointer(screen, input.PointerHeld());
            return;
        case MouseAction::Up:
            input.SetPointer(screen, false);
            return;
    }
}

void HeadlessFrontend::Wheel(float notches) {
    game_.World().GetInput().AddWheel(notches * engine::Input::kWheelPerNotch);
}

}  // namespace corvain
