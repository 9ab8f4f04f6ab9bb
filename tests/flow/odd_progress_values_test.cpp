/*
 * Starts the whole game on a SQLite file in which one progress value has an unexpected storage
 * type, and checks that the boot still treats the file as a game in progress. The file is written
 * with raw SQL, since the point is to hold values that SetInt would not produce. After the boot
 * the test looks at the scene reached, at keys the row did not touch, at one key that must still
 * be missing, and at the number of error lines naming the odd key.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/store_test_support.hpp"
#include "support/game_on_file.hpp"

namespace corvain::testing {
namespace {

// The key must be one that the test seeds, because the odd value goes in through an UPDATE, which
// changes nothing when no row matches.
struct OddValue {
    const char* name;
    const char* key;
    const char* sql;  // the value as SQLite holds it
    const char* scene;
};

void PrintTo(const OddValue& v, std::ostream* os) { *os << v.name; }

class OddProgressValue : public ::testing::TestWithParam<OddValue> {
protected:
    store_test::TempFolder folder_;
    // Exists before the game starts, so lines logged during the boot are caught.
    store_test::ErrorWatch errors_;
};

// A progress key holding a value of another kind never makes the boot take the store for a
// fresh install: every other key keeps what it held, and one line says what was found.
TEST_P(OddProgressValue, TheBootKeepsTheProgressAndSaysOnce) {
    const OddValue& v = GetParam();
    {
        // The inner scope closes this connection before the game opens the same file.
        store_test::RawDb raw(folder_ / platform::SqliteStore::kFileName);
        // The value column has no declared type, so SQLite keeps each value in the storage class
        // it was written with: 1.0 stays a real and '207' stays text. A column declared INTEGER
        // would turn both into integers and empty those rows of meaning.
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES('Episode 201 unlock', 1), ('Current Level', 207),"
            "('Max Complete Level', 206), ('Total Completed levels', 6), ('Episode 206 result', 1),"
            "('Episode 207 unlock', 1), ('Number of levels', 400), ('points', 9)");
        // The literal is spliced in without added quotes, so the row decides its type: 207.0 is a
        // real, while '207' brings its own quotes and is text.
        raw.Exec(std::string("UPDATE prefs SET value = ") + v.sql + " WHERE key = '" + v.key + "'");
    }
    OnFile run(folder_.Path());
    platform::SettingsStore& store = run.Store();
    EXPECT_EQ(run.game->World().ActiveSceneName(), v.scene);
    // None of the keys read from here on is one that a row alters, so they must hold exactly what
    // was seeded.
    EXPECT_EQ(store.GetInt("Max Complete Level"), 206);
    EXPECT_EQ(store.GetInt("Total Completed levels"), 6);
    // The default of -1 tells a lost key from a stored 0.
    EXPECT_EQ(store.GetInt("Episode 206 result", -1), 1);
    EXPECT_EQ(store.GetInt("Episode 207 unlock"), 1);
    EXPECT_EQ(store.GetInt("Episode 300 unlock", -1), -1) << "nothing was seeded";
    int lines = 0;
    // Adds one for each line that contains the key, so the total counts lines. More than one would
    // mean the same finding was reported again.
    for (const std::string& line : errors_.Errors()) lines += line.find(v.key) != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// An unlock value of any odd kind leaves "Current Level" in charge, so the game opens case 207.
// 4294967297 is 2^32 + 1, too wide for a 32-bit int. When "Current Level" itself is odd, the real
// and the text are still read as 207, but the blob is not and the game falls back to "Episode1".
INSTANTIATE_TEST_SUITE_P(
    Table, OddProgressValue,
    ::testing::Values(OddValue{"unlock_as_a_real", "Episode 201 unlock", "1.0", "Episode7"},
                      OddValue{"unlock_as_a_wide_int", "Episode 201 unlock", "4294967297", "Episode7"},
                      OddValue{"unlock_as_a_blob", "Episode 201 unlock", "x'01'", "Episode7"},
                      OddValue{"unlock_as_a_fraction", "Episode 201 unlock", "0.5", "Episode7"},
                      OddValue{"current_as_a_real", "Current Level", "207.0", "Episode7"},
                      OddValue{"current_as_text", "Current Level", "'207'", "Episode7"},
                      OddValue{"current_as_a_blob_reads_the_start_case", "Current Level", "x'cf'",
                               "Episode1"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace corvain::testing
