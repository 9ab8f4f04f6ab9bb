#include "engine/sdl/input_translator.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

Vec2 InputTranslator::MousePixels(int x, int y) const {
    return {static_cast<float>(x) * pointScale_.x, static_cast<float>(y) * pointScale_.y};
}

InputTranslator::Finger* InputTranslator::Find(SDL_FingerID source) {
    for (Finger& f : fingers_)
        if (f.source == source && f.touch.phase != TouchPhase::Ended && !f.endPending) return &f;
    return nullptr;
}

int InputTranslator::FreeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.touch.fingerId == id; }))
            return id;
}

void InputTranslator::Begin(SDL_FingerID source, Vec2 at, int tapCount) {
    Finger f;
    f.source = source;
    f.touch.fingerId = FreeId();
    f.touch.position = at;
    f.touch.tapCount = tapCount;
    f.touch.phase = TouchPhase::Began;
    fingers_.push_back(f);
}

void InputTranslator::Move(SDL_FingerID source, Vec2 at) {
    Finger* f = Find(source);
    if (!f) return;
    // A touch keeps Began for its first frame; the movement counts from the next.
    if (f->touch.phase != TouchPhase::Began) {
        f->touch.deltaPosition = f->touch.deltaPosition + (at - f->touch.position);
        f->touch.phase = TouchPhase::Moved;
    }
    f->touch.position = at;
}

void InputTranslator::End(SDL_FingerID source, Vec2 at) {
    Finger* f = Find(source);
    if (!f) return;
    Move(source, at);
    // A touch that begins and ends within one frame is still seen beginning.
    if (f->touch.phase == TouchPhase::Began) {
        f->endPending = true;
    } else {
        f->touch.phase = TouchPhase::Ended;
    }
}

int InputTranslator::TapCount(Vec2 at, Uint32 now) {
    Vec2 d = at - lastTapAt_;
    bool again =
        lastTapCount_ > 0 && now - lastTapTime_ <= kDoubleTapMs && std::hypot(d.x, d.y) <= kDoubleTapPixels;
    return again ? lastTapCount_ + 1 : 1;
}

void InputTranslator::PrimaryDown(Vec2 at) {
    world_.GetInput().SetPointer(at, true);
    scroll_.PointerDown(at);
}

void InputTranslator::PrimaryMove(Vec2 at) {
    world_.GetInput().SetPointer(at, world_.GetInput().PointerHeld());
    scroll_.PointerMove(at);
}

void InputTranslator::PrimaryUp(Vec2 at) {
    world_.GetInput().SetPointer(at, false);
    scroll_.PointerUp();
}

bool InputTranslator::Handle(const SDL_Event& e) {
    Input& input = world_.GetInput();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (primaryIsFinger_ || mouseHeld_) return true;
            Vec2 at = MousePixels(e.button.x, e.button.y);
            mouseHeld_ = true;
            PrimaryDown(at);
            pinching_ = (SDL_GetModState() & KMOD_CTRL) != 0;
            Begin(kMouse, at, std::max<int>(1, e.button.clicks));
            if (pinching_) {
                Vec2 centre = world_.ScreenSize() * 0.5f;
                Begin(kMirror, centre * 2 - at, 1);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || primaryIsFinger_) return true;
            Vec2 at = MousePixels(e.motion.x, e.motion.y);
            if (!mouseHeld_) {
                input.SetPointer(at, false);  // hover
                return true;
            }
            PrimaryMove(at);
            Move(kMouse, at);
            if (pinching_) Move(kMirror, world_.ScreenSize() - at);
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_)
                return true;
            Vec2 at = MousePixels(e.button.x, e.button.y);
            mouseHeld_ = false;
            PrimaryUp(at);
            End(kMouse, at);
            if (pinching_) End(kMirror, world_.ScreenSize() - at);
            pinching_ = false;
            return true;
        }
        case SDL_FINGERDOWN: {
            Vec2 at = world_.ScreenSize() * Vec2{e.tfinger.x, e.tfinger.y};
            int taps = TapCount(at, e.tfinger.timestamp);
            Begin(e.tfinger.fingerId, at, taps);
            if (!primaryIsFinger_ && !mouseHeld_) {
                primaryIsFinger_ = true;
                primary_ = e.tfinger.fingerId;
                PrimaryDown(at);
            }
            return true;
        }
        case SDL_FINGERMOTION: {
            Vec2 at = world_.ScreenSize() * Vec2{e.tfinger.x, e.tfinger.y};
            Move(e.tfinger.fingerId, at);
            if (primaryIsFinger_ && primary_ == e.tfinger.fingerId) PrimaryMove(at);
            return true;
        }
        case SDL_FINGERUP: {
            Vec2 at = world_.ScreenSize() * Vec2{e.tfinger.x, e.tfinger.y};
            if (Finger* f = Find(e.tfinger.fingerId)) {
                lastTapCount_ = f->touch.tapCount;
                lastTapTime_ = e.tfinger.timestamp;
                lastTapAt_ = at;
            }
            End(e.tfinger.fingerId, at);
            if (primaryIsFinger_ && primary_ == e.tfinger.fingerId) {
                primaryIsFinger_ = false;
                PrimaryUp(at);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            input.AddWheel(notches * kWheelPerNotch);
            scroll_.Wheel(input.PointerPosition(), notches);
            return true;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode key = e.key.keysym.sym;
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
    std::vector<Touch> touches;
    touches.reserve(fingers_.size());
    for (const Finger& f : fingers_) touches.push_back(f.touch);
    world_.GetInput().SetTouches(std::move(touches));
    scroll_.BeforeFrame();
}

void InputTranslator::AfterFrame() {
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.touch.deltaPosition = {};
        f.touch.phase = f.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        f.endPending = false;
    }
    scroll_.AfterFrame();
}

}  // namespace engine::sdl
