/*
 * Checks that odd numbers in the store, whether negative, far too large or missing, neither break
 * a read nor leave the player without a screen. One table sets a key and reads it through
 * StoredNumbers, looking at the value, the log and the store. The other sets the player's
 * progress, boots the whole game and plays on from the screen it reaches. Each row starts on the
 * fresh store and log that GameFixture sets up, and the progress must be stored before Boot runs.
 */
#include "state/stored_numbers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "state/scene_catalogue.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

using state::StoredNumbers;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Reading {
    const char* name;
    const char* key;
    std::optional<std::int32_t> stored;  // none: absent
    // Expected back only when the key is absent: points holding -3 with a default of 3 reads 0,
    // not 3.
    std::int32_t absentDefault;
    std::int32_t read;
};

void PrintTo(const Reading& r, std::ostream* os) { *os << r.name; }

class StoredNumberReads : public GameFixture, public ::testing::WithParamInterface<Reading> {};

// Out of range reads as the nearest value in range, with one line however often it is read,
// and the store keeps what it held.
TEST_P(StoredNumberReads, ReadTheNearestSoundValueLogOnceAndLeaveTheStoreAlone) {
    const Reading& r = GetParam();
    if (r.stored) store->SetInt(r.key, *r.stored);
    // Reads three times, so that a line logged at each read would show up as a count of 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StoredNumbers::Read(*store, r.key, r.absentDefault), r.read);
    // A changed value is the sign of being out of range: 99999 read as 401 expects one log line,
    // 205 read as 205 expects none.
    const bool outside = r.stored && *r.stored != r.read;
    EXPECT_EQ(CountLogged("store: \"" + std::string(r.key) + "\" holds"), outside ? 1 : 0);
    if (r.stored) {
        EXPECT_EQ(store->GetInt(r.key), *r.stored);
    } else {
        // Reading an absent key must not write the default back.
        EXPECT_FALSE(store->HasKey(r.key));
    }
}

// Current Level reads within 201 to 401, one past a total of 400, and Number of levels within 201
// to 400. Total Completed levels stops at kMax - 1, so adding one cannot overflow. Each name
// becomes part of a test name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredNumberReads,
    ::testing::Values(
        Reading{"current_in_range", "Current Level", 205, 0, 205},
        Reading{"current_after_the_last", "Current Level", 401, 0, 401},
        Reading{"current_zero", "Current Level", 0, 0, 201},
        Reading{"current_negative", "Current Level", -5, 0, 201},
        Reading{"current_far_past_the_end", "Current Level", 99999, 0, 401},
        Reading{"current_lowest_int", "Current Level", kMin, 0, 201},
        Reading{"current_highest_int", "Current Level", kMax, 0, 401},
        Reading{"current_absent_keeps_the_readers_default", "Current Level", std::nullopt, 0, 0},
        Reading{"total_zero", "Number of levels", 0, 400, 201},
        Reading{"total_past_the_scenes", "Number of levels", 1000, 400, 400},
        Reading{"points_negative", "points", -3, 3, 0}, Reading{"points_highest", "points", kMax, 3, kMax},
        Reading{"count_at_the_top_leaves_room_for_one_more", "Total Completed levels", kMax, 0, kMax - 1},
        Reading{"flags_take_any_value", "Rated", -7, 0, -7}),
    [](const auto& row) { return std::string(row.param.name); });

struct StoredProgress {
    const char* name;
    std::optional<std::int32_t> current;  // none: absent
    std::optional<std::int32_t> total;    // none: absent
    const char* scene;
};

void PrintTo(const StoredProgress& p, std::ostream* os) { *os << p.name; }

class OddCurrentLevel : public GameFixture, public ::testing::WithParamInterface<StoredProgress> {};

// The boot always leaves for a screen it can open, and a case solved there is filed under its
// own number: never "Episode 0 result".
TEST_P(OddCurrentLevel, TheBootOpensAPlayableScreenAndASolveFilesTheRightCase) {
    const StoredProgress& p = GetParam();
    store->SetInt("Episode 201 unlock", 1);
    store->SetInt("points", 5);
    if (p.current) store->SetInt("Current Level", *p.current);
    if (p.total) store->SetInt("Number of levels", *p.total);
    Boot();
    ASSERT_EQ(world().ActiveSceneName(), p.scene);
    // Progress past the last case leaves no question to answer, so these rows end inside this
    // branch.
    if (std::string(p.scene) == "LevelMenu") {
        // The main menu's play button goes to the list too, rather than to a case that is not there.
        Open("MainMenu");
        Press("btnPlay");
        Frames(1);
        EXPECT_EQ(world().ActiveSceneName(), "LevelMenu") << "every case is finished";
        return;
    }
    ToQuestion();
    Press("option-2");  // the right one of case 201
    // The default of -1 tells a missing result from a stored one.
    EXPECT_EQ(store->GetInt("Episode 201 result", -1), 1);
    // Must be 202 whatever was stored before, even kMin or nothing.
    EXPECT_EQ(store->GetInt("Current Level"), 202);
    EXPECT_EQ(store->GetInt("LastPlayedLevel"), 201);
    for (const auto& entry : store->Entries())
        EXPECT_FALSE(entry.key.starts_with("Episode 0") || entry.key.starts_with("Episode -")) << entry.key;
}

INSTANTIATE_TEST_SUITE_P(Table, OddCurrentLevel,
                         ::testing::Values(StoredProgress{"absent", std::nullopt, 400, "Episode1"},
                                           StoredProgress{"zero", 0, 400, "Episode1"},
                                           StoredProgress{"negative", -5, 400, "Episode1"},
                                           StoredProgress{"lowest_int", kMin, 400, "Episode1"},
                                           StoredProgress{"far_past_the_end", 99999, 400, "LevelMenu"},
                                           StoredProgress{"highest_int", kMax, 400, "LevelMenu"},
                                           StoredProgress{"no_cases_at_all", std::nullopt, 0, "Episode1"},
                                           StoredProgress{"both_zero", 0, 0, "Episode1"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SceneNames, NoCaseNumberOverflowsTheSceneName) {
    EXPECT_EQ(state::SceneCatalogue::SceneForCase(201), "Episode1");
    // -2147483648 - 200 is -2147483848, which 32 bits cannot hold, so the subtraction needs a
    // wider type; case 201 simply gives 1.
    EXPECT_EQ(state::SceneCatalogue::SceneForCase(kMin), "Episode-2147483848");
}

}  // namespace
}  // namespace corvain::testing
