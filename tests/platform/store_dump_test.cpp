/*
 * Checks that a settings store can be dumped as text, one line per key, without being altered. The
 * first tests fill an in-memory store and compare the exact text. The table-driven ones let a
 * small function build a folder, snapshot it, dump it from disk and compare the snapshot again.
 * The last ones cover a missing folder and a child process that cannot grow any file.
 */
#include "platform/store_dump.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <ostream>

#include "platform/in_memory_store.hpp"
#include "platform/sqlite_store.hpp"
#include "platform/store_test_support.hpp"

namespace platform {
namespace {

TEST(DumpStore, EmptyStoreDumpsNothing) { EXPECT_EQ(DumpStore(InMemoryStore{}), ""); }

// Keys are set out of order, so the sorting has to come from the dump. The type column is what
// tells the string 42 from a number.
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
    // Each text is tried as a value and as a key, since a raw tab or newline in either would break
    // the three-column line.
    for (const auto& c : cases) {
        InMemoryStore asValue;
        asValue.SetString("k", c.raw);
        EXPECT_EQ(DumpStore(asValue), std::string("k\tstring\t") + c.dumped + "\n") << c.raw;
        InMemoryStore asKey;
        asKey.SetInt(c.raw, 1);
        EXPECT_EQ(DumpStore(asKey), std::string(c.dumped) + "\tint\t1\n") << c.raw;
    }
}

struct StoreFile {
    const char* name;
    std::function<void(const std::string& folder)> make;
    bool dumps;
    const char* output;  // when it dumps; else a part of the error line
};

void PrintTo(const StoreFile& f, std::ostream* os) { *os << f.name; }

class DumpOfAFile : public ::testing::TestWithParam<StoreFile> {
protected:
    store_test::TempFolder folder_;
};

// A dump only looks: whatever the folder holds stays byte for byte, and nothing is added.
TEST_P(DumpOfAFile, ReadsWithoutChangingTheFolderAndFailsInOneLine) {
    const StoreFile& f = GetParam();
    const std::string folder = folder_ / "data";
    std::filesystem::create_directory(folder);
    f.make(folder);
    // Taken after make has run, so a log left by a crash is part of what must survive the dump.
    const auto before = store_test::FolderContents(folder);
    std::string out, error;
    EXPECT_EQ(DumpStoreFile(folder, out, error), f.dumps) << error;
    if (f.dumps) {
        EXPECT_EQ(out, f.output);
    } else {
        EXPECT_NE(error.find(f.output), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_EQ(store_test::FolderContents(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DumpOfAFile,
    ::testing::Values(
        StoreFile{"after_a_crash_the_log_counts_too",
                  [](const std::string& folder) {
                      // The child ends with std::_Exit, which runs no destructors, so the store is
                      // never closed and its commits can still sit in the log. A dump of the main
                      // file alone could miss them.
                      EXPECT_EXIT(
                          {
                              SqliteStore s(folder);
                              s.SetInt("Current Level", 207);
                              s.Commit();
                              s.SetString("currentLangCode", "EN");
                              s.Commit();
                              std::_Exit(0);
                          },
                          ::testing::ExitedWithCode(0), "");
                  },
                  true, "Current Level\tint\t207\ncurrentLangCode\tstring\tEN\n"},
        StoreFile{
            "values_of_other_kinds",
            [](const std::string& folder) {
                // The value column has no declared type, so SQLite keeps 2.0 as a real; being
                // whole, it is still expected as int 2, while 1.5 and the blob come out as other.
                // The temporary connection closes when this statement ends, before the snapshot.
                store_test::RawDb(folder + "/prefs.sqlite3")
                    .Exec(
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                        "INSERT INTO prefs VALUES('a', x'00'), ('b', 2.0), ('c', 1.5)");
            },
            true, "a\tother\ta blob of 1 bytes\nb\tint\t2\nc\tother\tthe real number 1.500000\n"},
        StoreFile{"no_store", [](const std::string&) {}, false, "there is no settings store"},
        StoreFile{"garbage",
                  [](const std::string& folder) {
                      store_test::WriteFile(folder + "/prefs.sqlite3", std::string(3000, '#'));
                  },
                  false, "not a database file"},
        StoreFile{
            "damaged_pages",
            [](const std::string& folder) {
                const std::string path = folder + "/prefs.sqlite3";
                {
                    store_test::RawDb raw(path);
                    raw.Exec(
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
                    for (int i = 0; i < 200; ++i)
                        raw.Exec("INSERT INTO prefs VALUES('k" + std::to_string(i) + "', '" +
                                 std::string(200, 'x') + "')");
                }
                std::string bytes = store_test::ReadFile(path);
                // Overwrites bytes 4096 to 12287 and spares the SQLite header at the front, so the
                // file still looks like a database and the damage shows only further in. The 200
                // rows of 200 characters make the file longer than that range.
                for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = '\xab';
                store_test::WriteFile(path, bytes);
            },
            false, "prefs.sqlite3: "},
        StoreFile{"a_view",
                  [](const std::string& folder) {
                      store_test::RawDb(folder + "/prefs.sqlite3")
                          .Exec("CREATE TABLE t(key, value); CREATE VIEW prefs AS SELECT * FROM t");
                  },
                  false, "is a view"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DumpOfAMissingFolder, CreatesNothing) {
    store_test::TempFolder folder;
    std::string out, error;
    EXPECT_FALSE(DumpStoreFile(folder / "not/there", out, error));
    // Both levels were missing, so looking for the upper one catches the creation of either.
    EXPECT_FALSE(std::filesystem::exists(folder / "not"));
}

// In a child process on a disk that takes no byte more: the dump of `folder` must read 207 and
// leave the folder as `before`.
[[noreturn]] void DumpWithNoRoom(const std::string& folder,
                                 const std::map<std::string, std::string>& before) {
    // A write past the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit none{};
    getrlimit(RLIMIT_FSIZE, &none);
    none.rlim_cur = 0;
    std::string out, error;
    // The exit code tells which step failed: 1 for the limit or the dump, 2 for the text, 3 for a
    // changed folder.
    if (setrlimit(RLIMIT_FSIZE, &none) != 0 || !DumpStoreFile(folder, out, error)) std::_Exit(1);
    if (out != "Current Level\tint\t207\n") std::_Exit(2);
    std::_Exit(store_test::FolderContents(folder) == before ? 0 : 3);
}

// With no room for a copy of the store (a full disk), the dump reads the file where it is, the
// frames of its log included, and still leaves the folder as it was.
TEST(DumpWithNoRoom, ReadsInPlaceAndLeavesTheFolderAsItWas) {
    for (bool crashed : {false, true}) {
        store_test::TempFolder folder;
        const std::string path = folder.Path();
        // When crashed is true the child exits inside the inner block, before the store's
        // destructor can run. Otherwise the block ends first and the store is closed.
        EXPECT_EXIT(
            {
                {
                    SqliteStore s(path);
                    s.SetInt("Current Level", 207);
                    s.Commit();
                    if (crashed) std::_Exit(0);
                }  // closed, the log folded into the file
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        // Leaves a crashed store's log without its shared-memory index. If the file is not there,
        // remove just returns false.
        std::filesystem::remove(folder / "prefs.sqlite3-shm");
        // The snapshot is taken in the child before the limit drops and after the index file is
        // gone, so a dump that leaves a new index behind fails.
        EXPECT_EXIT(DumpWithNoRoom(path, store_test::FolderContents(path)), ::testing::ExitedWithCode(0), "")
            << (crashed ? "killed" : "closed");
    }
}

}  // namespace
}  // namespace platform
