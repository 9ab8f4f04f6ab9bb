/*
 * Holds a list of fingers whose phases last one frame each. Begin, Move and End change it between
 * frames, Publish copies it into the input, and AfterFrame then drops ended touches and resets the
 * rest, so the two must alternate.
 */
#include "engine/touch_tracker.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

TouchTracker::Finger* TouchTracker::Find(Source source) {
    for (Finger& f : fingers_)
        if (f.source == source && f.touch.phase != TouchPhase::Ended && !f.endPending) return &f;
    return nullptr;
}

int TouchTracker::FreeId() const {
    // The lowest id not in use: with 0 and 2 held, the next finger gets 1.
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.touch.fingerId == id; }))
            return id;
}

void TouchTracker::Begin(Source source, Vec2 at, int tapCount) {
    Finger f;
    f.source = source;
    f.touch.fingerId = FreeId();
    f.touch.position = at;
    f.touch.tapCount = tapCount;
    f.touch.phase = TouchPhase::Began;
    fingers_.push_back(f);
}

void TouchTracker::Move(Source source, Vec2 at) {
    Finger* f = Find(source);
    if (!f) return;
    // A touch keeps Began for its first frame; the movement counts from the next.
    if (f->touch.phase != TouchPhase::Began) {
        // Several moves in one frame add up to one delta.
        f->touch.deltaPosition = f->touch.deltaPosition + (at - f->touch.position);
        f->touch.phase = TouchPhase::Moved;
    }
    f->touch.position = at;
}

void TouchTracker::End(Source source, Vec2 at) {
    Finger* f = Find(source);
    if (!f) return;
    Move(source, at);
    // A touch that begins and ends within one frame is still seen beginning.
    if (f->touch.phase == TouchPhase::Began) {
        // The end is held back; AfterFrame turns it into Ended for the next frame.
        f->endPending = true;
    } else {
        f->touch.phase = TouchPhase::Ended;
    }
}

int TouchTracker::TapCountOf(Source source) {
    Finger* f = Find(source);
    return f ? f->touch.tapCount : 0;
}

int TouchTracker::TapCount(Vec2 at, double seconds) const {
    Vec2 d = at - lastTapAt_;
    // Lifted with count 1 at 2.0 s, a press nearby at 2.3 s counts 2; at 2.4 s it counts 1 again.
    bool again = lastTapCount_ > 0 && seconds - lastTapTime_ <= kDoubleTapSeconds &&
                 std::hypot(d.x, d.y) <= kDoubleTapPixels;
    return again ? lastTapCount_ + 1 : 1;
}

void TouchTracker::Lifted(Vec2 at, double seconds, int tapCount) {
    lastTapCount_ = tapCount;
    lastTapTime_ = seconds;
    lastTapAt_ = at;
}

void TouchTracker::Publish(Input& input) const {
    std::vector<Touch> touches;
    touches.reserve(fingers_.size());
    for (const Finger& f : fingers_) touches.push_back(f.touch);
    input.SetTouches(std::move(touches));
}

void TouchTracker::AfterFrame() {
    // Ended touches go first, so one that becomes Ended below stays for one more Publish.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.touch.deltaPosition = {};
        f.touch.phase = f.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        f.endPending = false;
    }
}

}  // namespace engine
