/*
 * Feeds SDL mouse, touch, wheel and key events into the world's Input, the finger list and the
 * scroller. One press at a time drives the pointer, either the left mouse button or the finger
 * that came down while nothing else was held; further fingers reach only the finger list. Handle
 * takes the events as they come, BeforeFrame hands the gathered fingers to Input, and AfterFrame
 * closes the frame for the fingers and the scroller.
 */
#include "engine/sdl/input_translator.hpp"

#include <algorithm>

namespace engine::sdl {

// Mouse events come in window coordinates, which can be coarser than pixels on a high-density
// display. Finger events come as fractions of the window and are multiplied by the screen size
// instead.
Vec2 InputTranslator::MousePixels(int x, int y) const {
    return {static_cast<float>(x) * pointScale_.x, static_cast<float>(y) * pointScale_.y};
}

void InputTranslator::PrimaryDown(Vec2 at) {
    world_.GetInput().SetPointer(at, true);
    scroll_.PointerDown(at);
}

void InputTranslator::PrimaryMove(Vec2 at) {
    // Keeps the held state as it was, so a move alone neither presses nor releases.
    world_.GetInput().SetPointer(at, world_.GetInput().PointerHeld());
    scroll_.PointerMove(at);
}

void InputTranslator::PrimaryUp(Vec2 at) {
    world_.GetInput().SetPointer(at, false);
    scroll_.PointerUp();
}

// True means the event type belongs here, even when the event itself was ignored; false leaves it
// to the caller.
bool InputTranslator::Handle(const SDL_Event& e) {
    Input& input = world_.GetInput();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // SDL can also report a touch as a mouse event; taking both would count one finger
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (primaryIsFinger_ || mouseHeld_) return true;
            Vec2 at = MousePixels(e.button.x, e.button.y);
            mouseHeld_ = true;
            input.SetPointerSource(true, std::max<int>(1, e.button.clicks));
            PrimaryDown(at);
            // Ctrl + drag: two fingers spreading from the press point, so a pinch can be tried
            // without a touch screen; a plain mouse is the pointer alone.
            pinching_ = (SDL_GetModState() & KMOD_CTRL) != 0;
            if (pinching_) {
                pinchFrom_ = at;
                fingers_.Begin(kMouse, at, 1);
                fingers_.Begin(kMirror, at, 1);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || primaryIsFinger_) return true;
            Vec2 at = MousePixels(e.motion.x, e.motion.y);
            input.SetPointerSource(true, input.PointerClicks());
            if (!mouseHeld_) {
                input.SetPointer(at, false);  // hover
                return true;
            }
            PrimaryMove(at);
            if (pinching_) {
                fingers_.Move(kMouse, at);
                // The second finger mirrors the mouse through the press point: pressed at (100,
                // 100) and dragged to (130, 110), it sits at (70, 90).
                fingers_.Move(kMirror, pinchFrom_ * 2 - at);
            }
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            // A release counts only if its press was taken; one ignored because a finger was
            // leading has nothing to end.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_)
                return true;
            Vec2 at = MousePixels(e.button.x, e.button.y);
            mouseHeld_ = false;
            PrimaryUp(at);
            if (pinching_) {
                fingers_.End(kMouse, at);
                fingers_.End(kMirror, pinchFrom_ * 2 - at);
            }
            // Ctrl is read only at the press, so letting go of it during the drag does not end the
            // pinch.
            pinching_ = false;
            return true;
        }
        case SDL_FINGERDOWN: {
            Vec2 at = world_.ScreenSize() * Vec2{e.tfinger.x, e.tfinger.y};
            int taps = fingers_.TapCount(at, e.tfinger.timestamp / 1000.0);
            fingers_.Begin(e.tfinger.fingerId, at, taps);
            // When the leading finger lifts, those still down do not take over; the pointer waits
            // for a new press.
            if (!primaryIsFinger_ && !mouseHeld_) {
                primaryIsFinger_ = true;
                primary_ = e.tfinger.fingerId;
                input.SetPointerSource(false, taps);
                PrimaryDown(at);
            }
            return true;
        }
        case SDL_FINGERMOTION: {
            Vec2 at = world_.ScreenSize() * Vec2{e.tfinger.x, e.tfinger.y};
            fingers_.Move(e.tfinger.fingerId, at);
            if (primaryIsFinger_ && primary_ == e.tfinger.fingerId) PrimaryMove(at);
            return true;
        }
        case SDL_FINGERUP: {
            Vec2 at = world_.ScreenSize() * Vec2{e.tfinger.x, e.tfinger.y};
            // The tap count is read before End is told of the lift. Timestamps are in
            // milliseconds, hence the division to seconds.
            if (fingers_.Has(e.tfinger.fingerId))
                fingers_.Lifted(at, e.tfinger.timestamp / 1000.0, fingers_.TapCountOf(e.tfinger.fingerId));
            fingers_.End(e.tfinger.fingerId, at);
            if (primaryIsFinger_ && primary_ == e.tfinger.fingerId) {
                primaryIsFinger_ = false;
                PrimaryUp(at);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY;
            // A flipped wheel reports its amounts negated, so -1 becomes 1 and both settings
            // scroll alike.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            input.AddWheel(notches * kWheelPerNotch);
            scroll_.Wheel(input.PointerPosition(), notches);
            return true;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode key = e.key.keysym.sym;
            // Key repeats are left out, so holding the key goes back once.
            if (!e.key.repeat && (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK))
                input.PressBackKey();
            return true;
        }
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

void InputTranslator::BeforeFrame() {
    fingers_.Publish(world_.GetInput());
    scroll_.BeforeFrame();
}

void InputTranslator::AfterFrame() {
    fingers_.AfterFrame();
    scroll_.AfterFrame();
}

}  // namespace engine::sdl
