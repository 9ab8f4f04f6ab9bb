#include "platform/store_dump.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/in_memory_store.hpp"

namespace platform {
namespace {

TEST(DumpStore, EmptyStoreDumpsNothing) { EXPECT_EQ(DumpStore(InMemoryStore{}), ""); }

TEST(DumpStore, OneSortedLinePerKeyWithItsType) {
    InMemoryStore s;
    s.SetString("Player Name", "Ada");
    s.SetInt("Current Level", 3);
    s.SetString("Digits", "42");
    s.SetInt("Lowest", std::numeric_limits<std::int32_t>::min());
    s.SetString("Empty", "");
    EXPECT_EQ(DumpStore(s),
              "Current Level\tint\t3\n"
              "Digits\tstring\t42\n"
              "Empty\tstring\t\n"
              "Lowest\tint\t-2147483648\n"
              "Player Name\tstring\tAda\n");
}

TEST(DumpStore, EscapesSoEachEntryStaysOnOneLine) {
    const struct {
        const char* raw;
        const char* dumped;
    } cases[] = {
        {"two\nlines", "two\\nlines"},
        {"a\tb", "a\\tb"},
        {"dos\r\n", "dos\\r\\n"},
        // Backslash is escaped too, or a literal "\n" would read back as a newline.
        {"C:\\new", "C:\\\\new"},
        {"Détective ✓", "Détective ✓"},
    };
    for (const auto& c : cases) {
        InMemoryStore asValue;
        asValue.SetString("k", c.raw);
        EXPECT_EQ(DumpStore(asValue), std::string("k\tstring\t") + c.dumped + "\n") << c.raw;
        InMemoryStore asKey;
        asKey.SetInt(c.raw, 1);
        EXPECT_EQ(DumpStore(asKey), std::string(c.dumped) + "\tint\t1\n") << c.raw;
    }
}

}  // namespace
}  // namespace platform
