/*
 * Turns begin, move and end reports from input sources into a list of touches per frame. Reports
 * change fingers_ during the frame, Publish hands a copy of the touches to Input, and AfterFrame
 * then drops the finished ones and readies the rest. live_ maps a source to its finger's index, so
 * it must be rebuilt whenever fingers_ is compacted.
 */
#include "engine/touch_tracker.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

TouchTracker::Finger* TouchTracker::Find(Source source) {
    auto it = live_.find(source);
    return it == live_.end() ? nullptr : &fingers_[it->second];
}

int TouchTracker::TakeId() {
    if (returnedIds_.empty()) return neverUsedId_++;
    const int id = returnedIds_.top();
    returnedIds_.pop();
    return id;
}

void TouchTracker::Begin(Source source, Vec2 at, int tapCount) {
    Finger f;
    f.source = source;
    f.touch.fingerId = TakeId();
    f.touch.position = at;
    f.touch.tapCount = tapCount;
    f.touch.phase = TouchPhase::Began;
    fingers_.push_back(f);
    live_.emplace(source, fingers_.size() - 1);
}

void TouchTracker::Move(Source source, Vec2 at) {
    Finger* f = Find(source);
    if (!f) return;
    // A touch keeps Began for its first frame; the movement counts from the next.
    if (f->touch.phase != TouchPhase::Began) {
        // Several moves in one frame add up: from x 10 to 14 to 17 gives a delta of 7.
        f->touch.deltaPosition = f->touch.deltaPosition + (at - f->touch.position);
        f->touch.phase = TouchPhase::Moved;
    }
    f->touch.position = at;
}

void TouchTracker::End(Source source, Vec2 at) {
    Finger* f = Find(source);
    if (!f) return;
    // Runs before the phase changes, so the last stretch of movement still counts.
    Move(source, at);
    // A touch that begins and ends within one frame is still seen beginning.
    if (f->touch.phase == TouchPhase::Began) {
        f->endPending = true;
    } else {
        f->touch.phase = TouchPhase::Ended;
    }
    // The finger itself stays in fingers_ to be published; later moves from this source find
    // nothing.
    live_.erase(source);
}

int TouchTracker::TapCountOf(Source source) {
    Finger* f = Find(source);
    return f ? f->touch.tapCount : 0;
}

int TouchTracker::TapCount(Vec2 at, double seconds) const {
    Vec2 d = at - lastTapAt_;
    // Both limits are inclusive; a count of 0 means there is no earlier tap to continue.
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
    std::erase_if(fingers_, [this](const Finger& f) {
        const bool over = f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
        // Ids go back only here, so a touch beginning in the frame another ended gets a different
        // id.
        if (over) returnedIds_.push(f.touch.fingerId);
        return over;
    });
    // Erasing shifted the indices.
    live_.clear();
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        f.touch.deltaPosition = {};
        f.touch.phase = f.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        // A finger with a pending end is published as Ended next frame, then removed; its source
        // was already released in End.
        if (!f.endPending) live_.emplace(f.source, i);
        f.endPending = false;
    }
}

}  // namespace engine
