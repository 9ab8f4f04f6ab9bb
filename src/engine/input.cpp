/*
 * Gathers pointer edges, wheel movement and back key presses until EndFrame clears them, while the
 * pointer's held state and position last on.
 */
#include "engine/input.hpp"

#include <algorithm>

namespace engine {

float Input::GetAxis(std::string_view name) const { return name == "Mouse ScrollWheel" ? wheel_ : 0.0f; }

void Input::EndFrame() {
    pointerDown_ = pointerUp_ = false;
    backKeyDown_ = false;
    wheel_ = 0;
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::SetPointer(Vec2 position, bool held) {
    // Or-ing keeps an earlier edge, so a press and a release between two frames both show in the
    // next one.
    pointerDown_ = pointerDown_ || (held && !pointerHeld_);
    pointerUp_ = pointerUp_ || (!held && pointerHeld_);
    pointerHeld_ = held;
    pointerPosition_ = position;
}

}  // namespace engine
