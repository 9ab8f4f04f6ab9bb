/*
 * Runs one set of typed tests against both the in-memory and the SQLite store, through the shared
 * SettingsStore interface. A harness per store kind owns the store and provides the step from one
 * session to the next, so a test can write, cross that step and check what was kept. That step may
 * destroy the store object, so tests fetch their reference again afterwards. A plain test at the
 * end covers the commit counter of the in-memory store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/in_memory_store.hpp"
#include "platform/sqlite_store.hpp"
#include "platform/store_test_support.hpp"

namespace platform {
namespace {

using store_test::TempFolder;

// Gives each store kind the same shape: a store, and a way to end the session and start the next.
template <class StoreKind>
struct Harness;

template <>
struct Harness<InMemoryStore> {
    std::unique_ptr<InMemoryStore> store = std::make_unique<InMemoryStore>();
    SettingsStore& Get() { return *store; }
    // Nothing outlives an in-memory store; the next session simply keeps the same one.
    void CommitAndReopen() { store->Commit(); }
};

template <>
struct Harness<SqliteStore> {
    // Declared before the store, because the store opens inside it during member initialization
    // and has to be destroyed first.
    TempFolder folder;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(folder.Path());
    SettingsStore& Get() { return *store; }
    void CommitAndReopen() {
        store->Commit();
        // Closes the old connection before the new one opens. Assigning directly would call Open
        // while the old store was still alive. References obtained from Get() dangle from here on.
        store.reset();
        store = SqliteStore::Open(folder.Path());
    }
};

template <class StoreKind>
class SettingsStoreBehaviour : public ::testing::Test {
protected:
    // Returns whichever store is current, so a reference taken before CommitAndReopen must not be
    // used after it.
    SettingsStore& Store() { return harness_.Get(); }
    void CommitAndReopen() { harness_.CommitAndReopen(); }

private:
    Harness<StoreKind> harness_;
};

using StoreKinds = ::testing::Types<InMemoryStore, SqliteStore>;
TYPED_TEST_SUITE(SettingsStoreBehaviour, StoreKinds);

TYPED_TEST(SettingsStoreBehaviour, AbsentKeysReadAsTheDefault) {
    SettingsStore& s = this->Store();
    EXPECT_EQ(s.GetInt("Current Level"), 0);
    EXPECT_EQ(s.GetInt("Current Level", -7), -7);
    EXPECT_EQ(s.GetString("Player Name"), "");
    EXPECT_EQ(s.GetString("Player Name", "Corvain"), "Corvain");
    EXPECT_FALSE(s.HasKey("Current Level"));
    // Runs after the reads above, so it also shows that asking for a default does not store it.
    EXPECT_TRUE(s.Entries().empty());
}

TYPED_TEST(SettingsStoreBehaviour, ValuesAndAwkwardKeysSurviveASession) {
    // The limits cover both ends of the 32-bit range, and the empty string is a valid key. The
    // stored 0 must still count as present, unlike the 0 that an absent key reads as.
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"Current Level", 3},
        {"current level", -1},  // keys are case-sensitive
        {"Episode 201 unlock", 1},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"zero", 0},
        {"", 42},
    };
    // Quotes and SQL fragments must be kept as plain text. The "nul" value needs its explicit
    // length: 6 + 1 + 5 = 12 bytes, where a plain literal would stop after "before".
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"it's", "O'Brien said \"hi\"; then left"},
        {"x'); DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
        {"empty", ""},
        {"Ünïcødé ✓ 探偵", "Détective Corvain — 🕵"},
        {"layout", "line one\nline\ttwo\\"},
        {"nul", std::string("before\0after", 12)},
        {"digits", "123"},  // a number written as text stays text
    };
    SettingsStore& s = this->Store();
    for (const auto& [key, value] : ints) s.SetInt(key, value);
    for (const auto& [key, value] : strings) s.SetString(key, value);

    // Fetches the store itself because it runs on both sides of a reopen. The fallbacks 99 and "?"
    // are not among the stored values, so a lost key cannot pass as a match.
    auto expectAll = [&](const char* when) {
        SCOPED_TRACE(when);
        SettingsStore& t = this->Store();
        for (const auto& [key, value] : ints) {
            EXPECT_TRUE(t.HasKey(key)) << key;
            EXPECT_EQ(t.GetInt(key, 99), value) << key;
        }
        for (const auto& [key, value] : strings) {
            EXPECT_TRUE(t.HasKey(key)) << key;
            EXPECT_EQ(t.GetString(key, "?"), value) << key;
            // Reading text as an integer gives the fallback, even for "123"; nothing is converted.
            EXPECT_EQ(t.GetInt(key, 99), 99) << key;
        }
        // 7 + 7 = 14 entries. Keys folded together, such as the two spellings of "Current Level",
        // would make this smaller.
        EXPECT_EQ(t.Entries().size(), ints.size() + strings.size());
    };
    expectAll("before commit");
    this->CommitAndReopen();
    expectAll("next session");
}

TYPED_TEST(SettingsStoreBehaviour, AKeyHoldsOneValueOfOneType) {
    SettingsStore& s = this->Store();
    s.SetInt("Score", 5);
    s.SetString("Score", "five");
    EXPECT_EQ(s.GetInt("Score", -1), -1);
    EXPECT_EQ(s.GetString("Score"), "five");
    // Goes from integer to text and back, so a store that kept one slot per type would still find
    // "Ada" below.
    s.SetInt("Name", 9);
    s.SetString("Name", "Ada");
    s.SetInt("Name", 10);
    EXPECT_EQ(s.GetString("Name", "none"), "none");
    EXPECT_TRUE(s.HasKey("Name"));

    this->CommitAndReopen();
    SettingsStore& t = this->Store();
    EXPECT_EQ(t.GetString("Score"), "five");
    EXPECT_EQ(t.GetInt("Score", -1), -1);
    EXPECT_EQ(t.GetInt("Name"), 10);
    EXPECT_EQ(t.GetString("Name", "none"), "none");
    // Five writes to two keys leave two entries.
    EXPECT_EQ(t.Entries().size(), 2u);
}

TYPED_TEST(SettingsStoreBehaviour, DeletedKeysStayDeleted) {
    SettingsStore& s = this->Store();
    s.SetInt("kept", 1);
    s.SetInt("gone", 2);
    s.SetString("gone later", "x");
    // Puts the three keys into storage first, so the deletions below have to remove saved values
    // and not just pending ones.
    this->CommitAndReopen();

    SettingsStore& t = this->Store();
    t.DeleteKey("gone");
    // Deleting an absent key is accepted and must not create it.
    t.DeleteKey("never there");
    EXPECT_FALSE(t.HasKey("gone"));
    EXPECT_EQ(t.GetInt("gone", -1), -1);
    // Deleted and written again within one frame: the last write wins.
    t.DeleteKey("gone later");
    t.SetString("gone later", "back");
    // Set and deleted between two commits, so it must leave no trace in the next session.
    t.SetInt("brief", 1);
    t.DeleteKey("brief");
    this->CommitAndReopen();

    SettingsStore& u = this->Store();
    EXPECT_TRUE(u.HasKey("kept"));
    EXPECT_FALSE(u.HasKey("gone"));
    EXPECT_FALSE(u.HasKey("brief"));
    EXPECT_FALSE(u.HasKey("never there"));
    EXPECT_EQ(u.GetString("gone later"), "back");
}

TYPED_TEST(SettingsStoreBehaviour, EntriesAreSortedByKeyBytes) {
    SettingsStore& s = this->Store();
    for (const char* key : {"b", "ä", "B", "a b", "a", "ab", "Z"}) s.SetInt(key, 1);
    // Byte order puts capitals first (B is 0x42, a is 0x61), a space (0x20) before b, and "ä" last
    // because its UTF-8 form starts with 0xC3. A locale-aware or case-blind sort would give
    // another order.
    const std::vector<std::string> expected = {"B", "Z", "a", "a b", "ab", "b", "ä"};

    auto keys = [&] {
        std::vector<std::string> out;
        for (const auto& entry : this->Store().Entries()) out.push_back(entry.key);
        return out;
    };
    EXPECT_EQ(keys(), expected);
    this->CommitAndReopen();
    EXPECT_EQ(keys(), expected);
}

TYPED_TEST(SettingsStoreBehaviour, EntriesCarryTheValueType) {
    SettingsStore& s = this->Store();
    s.SetInt("n", 7);
    s.SetString("s", "7");
    this->CommitAndReopen();
    const auto entries = this->Store().Entries();
    // Stops here on a wrong count, since the lines below index the entries.
    ASSERT_EQ(entries.size(), 2u);
    // Key order puts "n" before "s". The comparison includes the type, so the number 7 and the
    // text "7" are different values.
    EXPECT_EQ(entries[0].value, SettingsStore::Value(std::int32_t{7}));
    EXPECT_EQ(entries[1].value, SettingsStore::Value(std::string("7")));
}

TEST(InMemoryStore, CountsCommits) {
    InMemoryStore s;
    EXPECT_EQ(s.CommitCount(), 0);
    // A commit with nothing to write counts too.
    s.Commit();
    s.SetInt("a", 1);
    s.Commit();
    EXPECT_EQ(s.CommitCount(), 2);
}

}  // namespace
}  // namespace platform
