/*
 * Checks how SqliteStore behaves when its files, and in some cases their folder, cannot be
 * written. Each table case builds a real store, possibly ending the writing process abruptly,
 * takes write permission away and records the folder's contents. A child process then gives up
 * root rights, opens the store and reports through its exit code, after which the parent compares
 * the folder with the record. A separate test covers a damaged read-only file in a folder that can
 * still be written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/sqlite_store.hpp"
#include "platform/store_test_support.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using store_test::TempFolder;

// How a store was left behind before it became read-only.
enum class Left { Closed, Crashed, CrashedWithoutShm };

struct ReadOnly {
    const char* name;
    Left left;
    bool folderReadOnly;  // else only the files are
};

void PrintTo(const ReadOnly& r, std::ostream* os) { *os << r.name; }

class SqliteStoreReadOnly : public ::testing::TestWithParam<ReadOnly> {
protected:
    std::string DbPath() const { return folder_ / SqliteStore::kFileName; }
    TempFolder folder_;
};

// A store that cannot be written still gives its progress, keeps the game's writes in memory,
// says why nothing is saved, and leaves every file as it was.
TEST_P(SqliteStoreReadOnly, PlaysOnFromTheStoredProgressAndTouchesNothing) {
    const ReadOnly& r = GetParam();
    const std::string folder = folder_.Path();
    // Writes in two commits, so a reader has to see both the first and the later one. When it
    // simulates a crash, _Exit skips the store's destructor and the database is not closed.
    auto write = [folder](bool crash) {
        SqliteStore s(folder);
        s.SetInt("Current Level", 207);
        s.SetString("currentLangCode", "EN");
        s.Commit();
        s.SetInt("points", 9);
        s.Commit();
        if (crash) std::_Exit(0);  // the last commits stay in the -wal only
    };
    if (r.left == Left::Closed) {
        write(false);
    } else {
        // Runs in a child process, so the abrupt exit leaves its files behind while the test goes
        // on.
        EXPECT_EXIT(write(true), ::testing::ExitedWithCode(0), "");
        // Confirms the premise: without a -wal file this case would be no different from a closed
        // store.
        ASSERT_TRUE(fs::exists(DbPath() + "-wal"));
        if (r.left == Left::CrashedWithoutShm) fs::remove(DbPath() + "-shm");
    }
    // The child may run as another user after dropping root, so it needs access to the folder.
    // This has to come before the permissions are narrowed, or it would widen them again.
    store_test::OpenToEveryone(folder);
    for (const auto& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Without write permission on the folder, files in it can be neither created, renamed nor
    // removed, which includes SQLite's side files.
    if (r.folderReadOnly)
        fs::permissions(folder, fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                   fs::perms::others_write));
    // Taken after the permission changes and before the store is opened, so a difference later
    // comes from the store.
    const auto before = store_test::FolderContents(folder);

    // Dropping rights cannot be undone, hence the child process. It exits with 0 on success, 1 for
    // a failed check and 3 if the rights could not be dropped.
    EXPECT_EXIT(
        {
            if (!store_test::DropRootRights()) std::_Exit(3);
            store_test::ErrorWatch errors;
            SqliteStore s(folder);
            auto fail = [](const char* what) {
                // Written to stderr, which is not held back in a full buffer, because _Exit does
                // not promise to flush streams.
                std::fprintf(stderr, "%s\n", what);
                std::_Exit(1);
            };
            if (s.IsPersistent()) fail("the store claims it saves");
            if (s.GetInt("Current Level") != 207 || s.GetInt("points") != 9 ||
                s.GetString("currentLangCode") != "EN")
                fail("the stored progress was not read");
            if (s.NotSavedReason().empty()) fail("no reason for the notice");
            if (errors.Errors().size() != 1) fail("not exactly one error line");
            s.SetInt("Current Level", 208);
            s.Commit();
            if (s.GetInt("Current Level") != 208) fail("a write did not count in memory");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    // Gives the owner write access again, which removing the temporary folder's files requires.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(store_test::FolderContents(folder), before) << "the folder was changed";
}

// The missing -shm is paired with a read-only folder, where SQLite cannot create a new one.
INSTANTIATE_TEST_SUITE_P(Table, SqliteStoreReadOnly,
                         ::testing::Values(ReadOnly{"file_closed", Left::Closed, false},
                                           ReadOnly{"file_after_a_crash", Left::Crashed, false},
                                           ReadOnly{"folder_closed", Left::Closed, true},
                                           ReadOnly{"folder_after_a_crash", Left::Crashed, true},
                                           ReadOnly{"folder_after_a_crash_without_shm",
                                                    Left::CrashedWithoutShm, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// A damaged file is no progress to keep: that it cannot be written does not stop it going aside
// when its folder can be written, and the game saves again.
TEST(SqliteStoreReadOnlyDamaged, AReadOnlyDamagedFileInAWritableFolderIsSetAside) {
    TempFolder folder;
    const std::string path = folder / SqliteStore::kFileName;
    // The first 16 bytes are the proper SQLite signature, with its closing zero kept by the
    // explicit length. What follows is junk, so the file passes for a database until more of it is
    // read.
    store_test::WriteFile(path, std::string("SQLite format 3\0", 16) + std::string(8192, '\x5a'));
    store_test::OpenToEveryone(folder.Path());
    // Renaming a file needs write permission on its folder, not on the file, so it can still be
    // moved.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string where = folder.Path();
    EXPECT_EXIT(
        {
            if (!store_test::DropRootRights()) std::_Exit(3);
            SqliteStore s(where);
            if (!s.IsPersistent() || s.SetAsideAs().empty()) {
                std::fprintf(stderr, "not set aside: %s\n", s.NotSavedReason().c_str());
                std::_Exit(1);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The move must have happened on disk, and exactly once.
    EXPECT_EQ(store_test::NamesStartingWith(where, std::string(SqliteStore::kFileName) + ".corrupt-").size(),
              1u);
}

}  // namespace
}  // namespace platform
