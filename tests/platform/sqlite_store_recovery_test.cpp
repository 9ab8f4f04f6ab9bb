/*
 * Checks what SqliteStore does at open with files it cannot use, and with unusual ones it should
 * accept. Helpers place damaged or foreign content at the store's path; the tests then open the
 * store and compare file bytes, the names of moved files and the reported error lines. An unusable
 * file must be moved aside unchanged and replaced by an empty, working store, while an acceptable
 * one must open without a move or an error. Further tests cover side files, name clashes and a
 * folder where nothing can be moved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sqlite_store.hpp"
#include "platform/store_test_support.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using store_test::ErrorWatch;
using store_test::NamesStartingWith;
using store_test::RawDb;
using store_test::ReadFile;
using store_test::TempFolder;
using store_test::WriteFile;

// A time stamp follows this prefix, and possibly a suffix, so tests search by prefix and do not
// predict the whole name.
const std::string kAsidePrefix = std::string(SqliteStore::kFileName) + ".corrupt-";

// A database with progress in it, closed, so tests can damage it.
void WriteRealStore(const std::string& path, int rows) {
    RawDb raw(path);
    // Has the columns and primary key that the store accepts, so the damage done later is the
    // reason for a rejection and not the table's shape.
    raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    raw.Exec("BEGIN");
    // Each value is 200 bytes long. With 200 rows that makes 40,000 bytes, roughly ten pages of
    // 4096, which leaves room to damage inner pages.
    for (int i = 0; i < rows; ++i) {
        raw.Exec("INSERT INTO prefs VALUES('Clue " + std::to_string(i) + "', '" + std::string(200, 'x') +
                 "')");
    }
    raw.Exec("COMMIT");
}

// A real store beside a table of notes, with `garbage` written over the notes' page from byte
// `at`; the progress itself must still read.
void DamageAnotherTablesPage(const std::string& path, std::size_t at, const std::string& garbage) {
    WriteRealStore(path, 20);
    std::size_t page = 0;
    {
        // Closed at the end of the block, so everything is in the main file before its bytes are
        // edited.
        RawDb raw(path);
        raw.Exec("CREATE TABLE notes(text); INSERT INTO notes VALUES('a note')");
        // A single short note fits on the table's root page, so damaging that page touches nothing
        // but the notes.
        page = std::stoul(raw.One("SELECT rootpage FROM sqlite_master WHERE name = 'notes'"));
    }
    std::string bytes = ReadFile(path);
    // Pages count from 1 and are taken to be 4096 bytes long: offset 5 on page 3 is byte 2 * 4096
    // + 5 = 8197. Replacing the same number of bytes keeps the file size and the other pages in
    // place.
    bytes.replace((page - 1) * 4096 + at, garbage.size(), garbage);
    WriteFile(path, bytes);
    // Throws instead of recording a failed expectation, so a badly built fixture is not mistaken
    // for a fault of the store.
    if (RawDb(path).Rows("SELECT key FROM prefs").size() != 20)
        throw std::runtime_error("the fixture damaged the progress too");
}

// One way to make the store's path unusable, with the file to compare after the move.
struct UnusableFile {
    const char* name;
    // Puts the bad thing at the store's path; `keep` is a file whose bytes must survive the move,
    // given relative to the moved-aside path ("" for the moved file itself).
    std::function<void(const std::string& path)> make;
    std::string keep;
};

// Gives failure messages the case name; the std::function member has no readable form of its own.
void PrintTo(const UnusableFile& c, std::ostream* os) { *os << c.name; }

class SqliteStoreRecovery : public ::testing::TestWithParam<UnusableFile> {
protected:
    std::string DbPath() const { return folder_ / SqliteStore::kFileName; }

    TempFolder folder_;
};

TEST_P(SqliteStoreRecovery, MovesTheFileAsideAndStartsEmpty) {
    const UnusableFile& c = GetParam();
    c.make(DbPath());
    // Read before the store opens, because afterwards these bytes are found under another name.
    const std::string keptBytes = ReadFile(DbPath() + c.keep);

    // Created before the store, since the error is reported while the store is being constructed.
    ErrorWatch errors;
    {
        // The block closes the store, so the session further down reads "Ada" from disk and not
        // from this object.
        SqliteStore s(folder_.Path());
        EXPECT_TRUE(s.IsPersistent());
        EXPECT_TRUE(s.Entries().empty());
        s.SetString("Player Name", "Ada");
        s.Commit();
    }

    const auto aside = NamesStartingWith(folder_.Path(), kAsidePrefix);
    // Exactly one name: no side files came along, and the move was not repeated.
    ASSERT_EQ(aside.size(), 1u);
    const std::string asidePath = folder_ / aside[0];
    // With an empty keep this is the moved file itself; for the directory case it is the note
    // inside the moved directory.
    EXPECT_EQ(ReadFile(asidePath + c.keep), keptBytes);

    const auto lines = errors.Errors();
    ASSERT_EQ(lines.size(), 1u);
    // The space after the path matters. The new name begins with the whole old path, so without it
    // a line naming just the new place would match as well.
    EXPECT_NE(lines[0].find(DbPath() + " "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(asidePath), std::string::npos) << lines[0];

    // The fresh file is a real store: the next session reads it without complaint.
    ErrorWatch reopenErrors;
    SqliteStore again(folder_.Path());
    EXPECT_EQ(again.GetString("Player Name"), "Ada");
    EXPECT_TRUE(reopenErrors.Errors().empty());
    // Still one moved file, so the second session accepted the fresh database.
    EXPECT_EQ(NamesStartingWith(folder_.Path(), kAsidePrefix).size(), 1u);
}

// Covers files that are no database, damaged databases, intact ones whose prefs is not the
// expected table, and a directory in the file's place.
INSTANTIATE_TEST_SUITE_P(
    Unusable, SqliteStoreRecovery,
    ::testing::Values(
        UnusableFile{"GarbageText",
                     [](const std::string& path) {
                         // 300 lines of 39 bytes make 11,700 bytes, more than two pages, so the
                         // text is not rejected merely for being short.
                         std::string text;
                         for (int i = 0; i < 300; ++i) text += "Current Level = 3; this is no database\n";
                         WriteFile(path, text);
                     },
                     ""},
        UnusableFile{"HeaderThenJunk",
                     [](const std::string& path) {
                         // A correct signature followed by junk, so looking at the first 16 bytes
                         // is not enough to reject it.
                         WriteFile(path, std::string("SQLite format 3\0", 16) + std::string(8192, '\x5a'));
                     },
                     ""},
        UnusableFile{"DamagedPages",
                     [](const std::string& path) {
                         WriteRealStore(path, 200);
                         std::string bytes = ReadFile(path);
                         // Overwrites bytes 4096 to 12287, which are pages 2 and 3. Page 1 with
                         // the header and schema stays intact, so the damage shows only when later
                         // pages are read.
                         for (std::size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = '\xab';
                         WriteFile(path, bytes);
                     },
                     ""},
        // The progress reads fine, but a page of another table is damaged: only the integrity
        // check at open sees it, before the game builds on the file. Garbage over the whole page
        // stops the check itself; a wrong free-space start is a finding the check reports.
        UnusableFile{
            "GarbagePageOfAnotherTable",
            [](const std::string& path) { DamageAnotherTablesPage(path, 0, std::string(4096, '\xab')); }, ""},
        UnusableFile{
            "FreeSpaceOfAnotherTableDamaged",
            [](const std::string& path) { DamageAnotherTablesPage(path, 5, std::string("\0\x01", 2)); }, ""},
        // A table of the wrong shape is set aside before anything writes to it.
        UnusableFile{"WrongColumns",
                     [](const std::string& path) {
                         // An intact database whose prefs has other column names, and a row that
                         // must not be lost.
                         RawDb(path).Exec(
                             "CREATE TABLE prefs(name, data); INSERT INTO prefs "
                             "VALUES('Current Level', 3)");
                     },
                     ""},
        UnusableFile{"AView",
                     [](const std::string& path) {
                         // The view offers the right columns and can be queried, but it is not a
                         // table the store can write to.
                         RawDb(path).Exec(
                             "CREATE TABLE t(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                             "CREATE VIEW prefs AS SELECT * FROM t");
                     },
                     ""},
        UnusableFile{"StrictIntegerTable",
                     [](const std::string& path) {
                         // A strict integer column refuses text that is not a number, so string
                         // settings could not be saved.
                         RawDb(path).Exec(
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
                             "NULL) STRICT; INSERT INTO prefs VALUES('points', 4)");
                     },
                     ""},
        UnusableFile{"TypedValueColumn",
                     [](const std::string& path) {
                         // An INTEGER column turns text such as "123" into a number on insert, so
                         // a string setting would not keep its type.
                         RawDb(path).Exec(
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
                             "NULL)");
                     },
                     ""},
        UnusableFile{"KeyWithoutPrimaryKey",
                     [](const std::string& path) {
                         // Without a unique key, the table could hold two rows for one setting.
                         RawDb(path).Exec("CREATE TABLE prefs(key TEXT NOT NULL, value NOT NULL)");
                     },
                     ""},
        UnusableFile{"Directory",
                     [](const std::string& path) {
                         // The path is taken by a directory, which must be moved whole with the
                         // player's file still in it.
                         fs::create_directory(path);
                         WriteFile(path + "/note.txt", "something the player put here");
                     },
                     "/note.txt"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SqliteStoreRecoverySideFiles, StaleSideFilesFollowTheMovedFile) {
    TempFolder folder;
    const std::string path = folder / SqliteStore::kFileName;
    // Not a database, so the -wal and -shm files beside it belong to nothing the new store could
    // use. Left in place, they would sit next to the fresh database under the names SQLite uses.
    WriteFile(path, std::string(5000, '#'));
    WriteFile(path + "-wal", "stale wal bytes");
    WriteFile(path + "-shm", "stale shm bytes");

    SqliteStore s(folder.Path());
    const auto aside = NamesStartingWith(folder.Path(), kAsidePrefix);
    // The main file and both side files. Names come back sorted: the bare one first, then -shm
    // before -wal.
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(aside[1], aside[0] + "-shm");
    EXPECT_EQ(aside[2], aside[0] + "-wal");
    EXPECT_EQ(ReadFile(folder / aside[1]), "stale shm bytes");
    EXPECT_EQ(ReadFile(folder / aside[2]), "stale wal bytes");
    // The store is still open and may have a -wal of its own, so this compares contents and does
    // not demand that the file is gone.
    EXPECT_NE(ReadFile(path + "-wal"), "stale wal bytes");
}

TEST(SqliteStoreRecoverySideFiles, ADamagedDatabaseKeepsItsWriteAheadLogWhenMoved) {
    TempFolder folder;
    const std::string path = folder / SqliteStore::kFileName;
    WriteRealStore(path, 200);
    std::string wal;
    {
        // Leave a -wal with committed data behind, as a crash would.
        RawDb raw(path);
        // In WAL mode the committed row goes to the -wal file first and stays there while this
        // connection is open.
        raw.Exec("PRAGMA journal_mode=WAL; INSERT INTO prefs VALUES('zzz', 1)");
        wal = ReadFile(path + "-wal");
        ASSERT_FALSE(wal.empty());
        // Closing the last connection normally folds the log into the database and deletes it. The
        // copy is made before that happens and renamed back into place after the block.
        std::filesystem::copy_file(path + "-wal", folder / "wal-copy");
    }
    std::filesystem::rename(folder / "wal-copy", path + "-wal");
    std::string bytes = ReadFile(path);
    // Overwrites bytes 16384 to 24575, pages 5 and 6. No bounds check is needed, as 200 rows fill
    // more than 40,000 bytes.
    for (std::size_t i = 4 * 4096; i < 6 * 4096; ++i) bytes[i] = '\xab';
    WriteFile(path, bytes);

    ErrorWatch errors;
    SqliteStore s(folder.Path());
    ASSERT_EQ(errors.Errors().size(), 1u);
    const auto aside = NamesStartingWith(folder.Path(), kAsidePrefix);
    // The database and its -wal at least; a -shm may have been moved with them.
    ASSERT_GE(aside.size(), 2u);
    // Byte for byte the damaged file, so nothing from the log was merged into it before the move.
    // The shortest name sorts first, which makes it the database.
    EXPECT_EQ(ReadFile(folder / aside[0]), bytes);
    EXPECT_EQ(ReadFile(folder / (aside[0] + "-wal")), wal);
    EXPECT_TRUE(s.Entries().empty());
}

TEST(SqliteStoreRecoveryNames, NeverOverwritesAnEarlierMovedFile) {
    TempFolder folder;
    const std::string path = folder / SqliteStore::kFileName;
    // Occupy the timestamped names for the next few seconds so the store must add a suffix.
    std::vector<std::string> occupied;
    // Stamps have a resolution of one second. Taking the current second and the next two means a
    // store opened within that time finds its first choice of name in use.
    const std::time_t now = std::time(nullptr);
    for (int dt = 0; dt < 3; ++dt) {
        const std::time_t t = now + dt;
        std::tm local{};
        // Local time, in the same form as the store's own stamps; 15 characters plus the
        // terminator fit well within 32.
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        occupied.push_back(path + ".corrupt-" + stamp);
        // Different contents per file, so the check below can tell that none was overwritten or
        // swapped.
        WriteFile(occupied.back(), "earlier " + std::to_string(dt));
    }
    WriteFile(path, "garbage, the newest one");

    ErrorWatch errors;
    SqliteStore s(folder.Path());
    for (std::size_t i = 0; i < occupied.size(); ++i) {
        EXPECT_EQ(ReadFile(occupied[i]), "earlier " + std::to_string(i));
    }
    ASSERT_EQ(errors.Errors().size(), 1u);
    bool found = false;
    // Looks for the moved file by its contents, so the test does not depend on how the suffix is
    // formed. The error must name the path actually used.
    for (const auto& name : NamesStartingWith(folder.Path(), kAsidePrefix)) {
        if (ReadFile(folder / name) == "garbage, the newest one") {
            found = true;
            EXPECT_NE(errors.Errors()[0].find(folder / name), std::string::npos);
        }
    }
    EXPECT_TRUE(found);
}

// A file that looks unusual at the store's path but has to be opened where it is.
struct AcceptableFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const AcceptableFile& c, std::ostream* os) { *os << c.name; }

class SqliteStoreAcceptsFile : public ::testing::TestWithParam<AcceptableFile> {};

// Besides the missing error and move, the value must come back in a second session, so the file
// was really taken into use and not replaced by memory.
TEST_P(SqliteStoreAcceptsFile, OpensWithoutMovingAnything) {
    TempFolder folder;
    const std::string path = folder / SqliteStore::kFileName;
    GetParam().make(path);

    ErrorWatch errors;
    {
        SqliteStore s(folder.Path());
        EXPECT_TRUE(s.IsPersistent());
        s.SetInt("Current Level", 8);
        s.Commit();
    }
    EXPECT_TRUE(errors.Errors().empty());
    EXPECT_TRUE(NamesStartingWith(folder.Path(), kAsidePrefix).empty());
    EXPECT_EQ(SqliteStore(folder.Path()).GetInt("Current Level"), 8);
}

// SQLite treats a zero-length file as a new, empty database. A database without prefs lacks the
// table but has nothing wrong in it, so the store can add its own.
INSTANTIATE_TEST_SUITE_P(
    Acceptable, SqliteStoreAcceptsFile,
    ::testing::Values(AcceptableFile{"ZeroLength", [](const std::string& path) { WriteFile(path, ""); }},
                      AcceptableFile{"DatabaseWithoutOurTable",
                                     [](const std::string& path) {
                                         RawDb raw(path);
                                         raw.Exec("CREATE TABLE notes(text)");
                                     }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SqliteStoreAcceptsFileContents, KeepsOtherTablesOfAForeignDatabase) {
    TempFolder folder;
    const std::string path = folder / SqliteStore::kFileName;
    {
        // Closed before the store opens, so the two connections do not overlap.
        RawDb raw(path);
        raw.Exec("CREATE TABLE notes(text); INSERT INTO notes VALUES('keep me')");
    }
    { SqliteStore s(folder.Path()); }
    // Read through a separate connection after the store has opened and closed, to see what is
    // really in the file.
    RawDb raw(path);
    EXPECT_EQ(raw.One("SELECT text FROM notes"), "keep me");
}

// Skips under root; CI runs it under an unprivileged user (.ci/run).
TEST(SqliteStorePermissionsRecovery, AFileThatCannotBeMovedStaysPutAndTheStoreWorksInMemory) {
    TempFolder folder;
    const std::string path = folder / SqliteStore::kFileName;
    WriteFile(path, std::string(5000, '#'));
    // Keeps reading and entering the folder possible but removes writing, so the bad file can be
    // seen yet neither renamed nor replaced.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Permissions do not bind root, so the move would succeed and the checks below would not
    // apply. The skip leaves the test here.
    if (access(folder.Path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore permissions";

    ErrorWatch errors;
    SqliteStore s(folder.Path());
    // With no usable file the store says it is not persistent, yet still takes writes and commits
    // and answers from memory.
    EXPECT_FALSE(s.IsPersistent());
    s.SetInt("Current Level", 2);
    s.Commit();
    EXPECT_EQ(s.GetInt("Current Level"), 2);
    // The file that could not be moved must not have been written to either.
    EXPECT_EQ(ReadFile(path), std::string(5000, '#'));
    // One error line for the whole session, naming the file concerned; the later commit adds none.
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_NE(errors.Errors()[0].find(path), std::string::npos);
}

}  // namespace
}  // namespace platform
