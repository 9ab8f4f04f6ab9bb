#pragma once
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/input.hpp"

namespace engine {

// The fingers a back-end has seen between frames, published to the input state before each
// frame and moved on after it. Both back-ends feed it: the window from SDL events, headless
// from the script runner. A source is the back-end's own id for a finger.
class TouchTracker {
public:
    using Source = std::int64_t;

    void Begin(Source source, Vec2 at, int tapCount);
    void Move(Source source, Vec2 at);
    void End(Source source, Vec2 at);
    bool Has(Source source) { return Find(source) != nullptr; }
    int TapCountOf(Source source);

    // A finger going down at `at` at `seconds` makes a double tap of the last one lifted when
    // close enough in time and place.
    int TapCount(Vec2 at, double seconds) const;
    void Lifted(Vec2 at, double seconds, int tapCount);

    void Publish(Input& input) const;  // before each frame
    void AfterFrame();                 // moves phases on, as the engine does after each frame

    static constexpr double kDoubleTapSeconds = 0.35;
    static constexpr float kDoubleTapPixels = 40;

private:
    struct Finger {
        Touch touch;
        Source source;
        bool endPending = false;
    };
    Finger* Find(Source source);
    int TakeId();

    std::vector<Finger> fingers_;
    // Each source's finger that has not ended, by its index in fingers_; rebuilt after each frame.
    std::unordered_map<Source, std::size_t> live_;
    // Finger ids: the lowest not held by any finger is the least of those given back, else the
    // next never used. So a frame with N fingers costs N, not N squared or worse.
    std::priority_queue<int, std::vector<int>, std::greater<>> returnedIds_;
    int neverUsedId_ = 0;
    double lastTapTime_ = 0;
    Vec2 lastTapAt_;
    int lastTapCount_ = 0;
};

}  // namespace engine
