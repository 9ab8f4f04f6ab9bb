/*
 * Translates finger actions into tracked touches plus one pointer that follows a single finger.
 */
#include "app/frontend.hpp"

namespace corvain {

void HeadlessFrontend::Finger(FingerAction action, int id, engine::Vec2 screen) {
    engine::World& world = game_.World();
    engine::Input& input = world.GetInput();
    switch (action) {
        case FingerAction::Down:
            if (fingers_.Has(id)) return;
            // The tap count is worked out first, from the position and real time of this press.
            fingers_.Begin(id, screen, fingers_.TapCount(screen, world.RealTime()));
            if (!primary_) {
                primary_ = id;
                input.SetPointer(screen, true);
            }
            return;
        case FingerAction::Move:
            fingers_.Move(id, screen);
            if (primary_ == id) input.SetPointer(screen, true);
            return;
        case FingerAction::Up:
            if (!fingers_.Has(id)) return;
            // Lifted comes before End because TapCountOf needs the finger while it is still
            // tracked.
            fingers_.Lifted(screen, world.RealTime(), fingers_.TapCountOf(id));
            fingers_.End(id, screen);
            if (primary_ == id) {
                // Fingers still down don't inherit the pointer; the next new press does.
                primary_.reset();
                input.SetPointer(screen, false);
            }
            return;
    }
}

}  // namespace corvain
