#include "engine/touch_tracker.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

std::vector<int> Ids(const TouchTracker& fingers) {
    Input input;
    fingers.Publish(input);
    std::vector<int> ids;
    for (const Touch& t : input.Touches()) ids.push_back(t.fingerId);
    return ids;
}

// A new finger takes the lowest id no finger holds, as a phone numbers them: an id comes free
// only once its finger has been seen ending.
TEST(TouchTracker, ANewFingerTakesTheLowestFreeId) {
    TouchTracker fingers;
    for (TouchTracker::Source s : {10, 11, 12}) fingers.Begin(s, {0, 0}, 1);
    EXPECT_EQ(Ids(fingers), (std::vector<int>{0, 1, 2}));
    fingers.AfterFrame();
    fingers.End(11, {0, 0});
    fingers.Begin(13, {0, 0}, 1);
    EXPECT_EQ(Ids(fingers), (std::vector<int>{0, 1, 2, 3})) << "an ending finger still holds its id";
    fingers.AfterFrame();
    fingers.Begin(14, {0, 0}, 1);
    fingers.Begin(15, {0, 0}, 1);
    EXPECT_EQ(Ids(fingers), (std::vector<int>{0, 2, 3, 1, 4}));
    EXPECT_FALSE(fingers.Has(11));
    EXPECT_TRUE(fingers.Has(15));
}

// However many fingers go down in one frame, each is found by its source and gets its own id.
TEST(TouchTracker, ThousandsOfFingersInOneFrameEachKeepTheirOwn) {
    constexpr int kFingers = 20000;
    TouchTracker fingers;
    for (int s = 0; s < kFingers; ++s) {
        ASSERT_FALSE(fingers.Has(s));
        fingers.Begin(s, {static_cast<float>(s), 0}, 1);
    }
    for (int s = 0; s < kFingers; s += 2) fingers.End(s, {static_cast<float>(s), 1});
    const std::vector<int> ids = Ids(fingers);
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(kFingers));
    for (int s = 0; s < kFingers; ++s) {
        EXPECT_EQ(ids[s], s);
        EXPECT_EQ(fingers.Has(s), s % 2 == 1);
    }
    fingers.AfterFrame();
    fingers.AfterFrame();
    EXPECT_EQ(Ids(fingers).size(), static_cast<std::size_t>(kFingers / 2));
}

}  // namespace
}  // namespace engine
