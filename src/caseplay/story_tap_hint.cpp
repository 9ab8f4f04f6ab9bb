/*
 * Hides the hint once a stored flag is 1, read afresh on every show and frame.
 */
#include "caseplay/story_tap_hint.hpp"

#include "engine/object.hpp"
#include "platform/services.hpp"
#include "state/game_state.hpp"

namespace corvain {

using state::GameState;

bool StoryTapHint::Used() { return platform::Services::Store().GetInt(GameState::kStoryTapUsed, 0) == 1; }

void StoryTapHint::MarkUsed() {
    // Testing first keeps repeated taps from writing the store again.
    if (!Used()) platform::Services::Store().SetInt(GameState::kStoryTapUsed, 1);
}

void StoryTapHint::Follow() {
    if (Used()) GetObject().SetActive(false);
}

}  // namespace corvain
