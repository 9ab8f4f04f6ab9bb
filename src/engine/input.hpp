#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, y down
    Vec2 deltaPosition;  // movement since the previous frame
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// Input state of the current frame, written by the back-end before each frame.
class Input {
public:
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }

    // Primary pointer (mouse button 0 or the first finger), in screen pixels.
    bool PointerDown() const { return pointerDown_; }
    bool PointerUp() const { return pointerUp_; }
    bool PointerHeld() const { return pointerHeld_; }
    Vec2 PointerPosition() const { return pointerPosition_; }
    // Whether the pointer is a mouse rather than a finger, and how many clicks in a row its last
    // press made (2: a double click).
    bool PointerIsMouse() const { return pointerIsMouse_; }
    int PointerClicks() const { return pointerClicks_; }

    // "Mouse ScrollWheel" is the only axis; others read 0.
    float GetAxis(std::string_view name) const;
    // The same wheel movement as a scroll event reports it: in notches, up positive.
    float ScrollDelta() const { return wheel_ / kWheelPerNotch; }
    static constexpr float kWheelPerNotch = 0.1f;  // "Mouse ScrollWheel" units per notch
    // Whether the device has a touch screen (the window back-end asks SDL).
    bool TouchSupported() const { return touchSupported_; }
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }
    // Kept for components that ask for several fingers; every back-end delivers them anyway.
    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
    bool BackKeyDown() const { return backKeyDown_; }
    // Whether the back key went down this frame; nothing later in the frame sees it then.
    bool TakeBackKey() { return std::exchange(backKeyDown_, false); }

    // Back-end side.
    void EndFrame();  // clears the per-frame edges and ended touches, after each frame
    void SetPointer(Vec2 position, bool held);
    void SetPointerSource(bool mouse, int clicks) {
        pointerIsMouse_ = mouse;
        pointerClicks_ = clicks;
    }
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void AddWheel(float amount) { wheel_ += amount; }
    void PressBackKey() { backKeyDown_ = true; }

private:
    std::vector<Touch> touches_;
    bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
    Vec2 pointerPosition_;
    bool pointerIsMouse_ = false;
    int pointerClicks_ = 1;
    float wheel_ = 0;
    bool backKeyDown_ = false;
    bool touchSupported_ = false;
    bool multiTouch_ = true;
};

}  // namespace engine
