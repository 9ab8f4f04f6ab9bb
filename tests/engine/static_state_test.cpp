/*
 * Checks that one ResetAll() call returns three kinds of static object to their starting state:
 * the slot empties, the value goes back to its initial 3, and the event drops its subscribers.
 */
#include "engine/static_state.hpp"

#include <gtest/gtest.h>

#include "engine/slot.hpp"
#include "engine/static_event.hpp"
#include "engine/static_value.hpp"
#include "engine/world.hpp"

namespace {

// As the game declares them: a registration slot, a shared value and an event, all static.
engine::Slot<engine::Object> slot;
engine::StaticValue<int> shared{3};
engine::StaticEvent<int> announced;

TEST(StaticState, ResetAllEmptiesSlotsRestoresValuesAndCutsSubscriptions) {
    engine::World world;
    engine::Object* kept = world.CreateObject("kept");
    slot = kept;
    shared = 10;
    shared += 5;
    int heard = 0;
    // Keeping the handle lets the test see the cut from the subscriber's side too, through
    // Active().
    engine::Subscription left = announced.Subscribe([&](int) { ++heard; });
    ASSERT_EQ(slot.Get(), kept);
    ASSERT_EQ(shared, 15);

    engine::StaticState::ResetAll();
    EXPECT_FALSE(slot);
    EXPECT_EQ(shared, 3);
    EXPECT_FALSE(announced.HasSubscribers());
    EXPECT_FALSE(left.Active());
    announced.Raise(1);
    EXPECT_EQ(heard, 0);
}

}  // namespace
