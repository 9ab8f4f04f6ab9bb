#include "platform/sqlite_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store_test_support.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using store_test::CountWalCommits;
using store_test::ErrorWatch;
using store_test::RawDb;
using store_test::ReadFile;
using store_test::TempFolder;

class SqliteStoreFile : public ::testing::Test {
protected:
    std::string DbPath() const { return folder_ / SqliteStore::kFileName; }
    std::string WalPath() const { return DbPath() + "-wal"; }

    TempFolder folder_;
    ErrorWatch errors_;
};

TEST_F(SqliteStoreFile, CreatesMissingFoldersAndAnnouncesItsPath) {
    const std::string nested = folder_ / "a/b c/d";
    SqliteStore s(nested);
    EXPECT_EQ(s.Path(), nested + "/prefs.sqlite3");
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_TRUE(fs::is_regular_file(s.Path()));
    EXPECT_TRUE(errors_.Errors().empty());
}

TEST_F(SqliteStoreFile, FileHoldsTypedValuesUnderPlainTextKeysInWalMode) {
    const std::string hostile = "x'); DROP TABLE prefs; --";
    {
        SqliteStore s(folder_.Path());
        s.SetInt("Current Level", -12);
        s.SetString("digits", "123");
        s.SetInt(hostile, 1);
        s.SetString("it's", "O'Brien");
        s.Commit();
    }
    RawDb raw(DbPath());
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Rows("SELECT key, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Current Level|integer|-12", "digits|text|123", "it's|text|O'Brien",
                                        hostile + "|integer|1"}));
}

TEST_F(SqliteStoreFile, WritesReachTheFileOnlyAtCommitAndAsOneTransaction) {
    SqliteStore s(folder_.Path());
    RawDb other(DbPath());
    s.SetInt("Current Level", 4);
    s.SetString("Player Name", "Ada");
    s.SetInt("Episode 201 unlock", 1);
    s.SetInt("Current Level", 5);  // only the last write of the frame matters
    s.Commit();
    const int commitsBefore = CountWalCommits(WalPath());

    s.SetInt("Current Level", 6);
    s.DeleteKey("Player Name");
    for (int i = 0; i < 20; ++i) s.SetInt("Clue " + std::to_string(i), i);
    EXPECT_EQ(s.GetInt("Current Level"), 6);  // the cache sees writes at once
    EXPECT_EQ(other.One("SELECT value FROM prefs WHERE key = 'Current Level'"), "5");
    EXPECT_EQ(other.One("SELECT count(*) FROM prefs"), "3");

    s.Commit();
    EXPECT_EQ(CountWalCommits(WalPath()), commitsBefore + 1);
    EXPECT_EQ(other.One("SELECT value FROM prefs WHERE key = 'Current Level'"), "6");
    EXPECT_EQ(other.One("SELECT count(*) FROM prefs WHERE key = 'Player Name'"), "0");
    EXPECT_EQ(other.One("SELECT count(*) FROM prefs"), "22");
}

// A frame without changes must not even begin a transaction: with another connection holding
// the write lock, any attempt would wait out the busy time-out and log that saving failed.
TEST_F(SqliteStoreFile, AFrameWithoutChangesDoesNotTryToCommit) {
    SqliteStore s(folder_.Path());
    s.SetInt("Current Level", 2);
    s.SetString("Player Name", "Ada");
    s.Commit();
    RawDb other(DbPath());
    other.Exec("BEGIN IMMEDIATE");

    s.Commit();
    s.SetInt("Current Level", 2);  // same value again
    s.SetString("Player Name", "Ada");
    s.DeleteKey("never written");
    s.Commit();
    s.Commit();
    EXPECT_TRUE(errors_.Errors().empty()) << "a commit was tried: " << errors_.Errors().front();

    // The probe does notice a real change.
    s.SetInt("Current Level", 3);
    s.Commit();
    EXPECT_EQ(errors_.Errors().size(), 1u);
    other.Exec("ROLLBACK");
    s.Commit();
    EXPECT_EQ(other.One("SELECT value FROM prefs WHERE key = 'Current Level'"), "3");
    // and once saved, the change is done with: the next frame has nothing to commit again.
    other.Exec("BEGIN IMMEDIATE");
    s.Commit();
    EXPECT_EQ(errors_.Errors().size(), 1u);
    other.Exec("ROLLBACK");
}

// Another process holding the write lock as the game starts says nothing about the file's
// health: it stays where it is with every byte, its progress is read, and the game goes on.
struct HeldLock {
    const char* name;
    const char* take;  // SQL the other connection runs before the game opens the store
};

class SqliteStoreLocked : public SqliteStoreFile, public ::testing::WithParamInterface<HeldLock> {};

TEST_P(SqliteStoreLocked, AStoreLockedByAnotherProcessAtStartIsKeptAndSavedToOnceFree) {
    {
        SqliteStore s(folder_.Path());
        s.SetInt("Current Level", 207);
        s.SetInt("points", 9);
        s.CommitDurably();
    }
    const std::string before = ReadFile(DbPath());
    auto other = std::make_unique<RawDb>(DbPath());
    other->Exec(GetParam().take);
    other->Exec("INSERT INTO prefs VALUES('held', 1)");
    {
        SqliteStore s(folder_.Path());
        EXPECT_EQ(s.GetInt("Current Level"), 207);
        EXPECT_EQ(s.GetInt("points"), 9);
        EXPECT_TRUE(s.SetAsideAs().empty());
        EXPECT_TRUE(store_test::NamesStartingWith(folder_.Path(), "prefs.sqlite3.corrupt").empty());
        EXPECT_EQ(ReadFile(DbPath()), before);
        s.SetInt("Current Level", 208);
        s.DeleteKey("points");
        s.Commit();
        EXPECT_EQ(s.GetInt("Current Level"), 208);
        other->Exec("COMMIT");
        other.reset();  // the other program ends and lets go of the file
        for (int i = 0; i < SqliteStore::kCommitsBetweenOpenRetries; ++i) s.Commit();
        EXPECT_TRUE(s.NotSavedReason().empty()) << s.NotSavedReason();
        s.CommitDurably();
    }
    EXPECT_LE(errors_.Errors().size(), 1u);
    RawDb after(DbPath());
    EXPECT_EQ(after.One("SELECT count(*) FROM prefs WHERE key = 'points'"), "0");
    EXPECT_EQ(after.One("SELECT value FROM prefs WHERE key = 'held'"), "1");
    EXPECT_EQ(after.One("SELECT value FROM prefs WHERE key = 'Current Level'"), "208")
        << "the lock is gone: the game saves again";
    EXPECT_EQ(after.One("PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Table, SqliteStoreLocked,
                         ::testing::Values(HeldLock{"a_write_transaction", "BEGIN IMMEDIATE"},
                                           HeldLock{"an_exclusive_lock",
                                                    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SqliteStoreFile, ABlockedCommitKeepsItsWritesForTheNextOne) {
    SqliteStore s(folder_.Path());
    RawDb other(DbPath());
    other.Exec("BEGIN IMMEDIATE");  // another writer holds the lock

    s.SetInt("a", 1);
    s.SetString("b", "two");
    s.Commit();
    s.SetInt("c", 3);
    s.Commit();
    EXPECT_EQ(errors_.Errors().size(), 1u) << "one line for the stuck disk, not one per frame";
    EXPECT_EQ(other.One("SELECT count(*) FROM prefs"), "0");
    EXPECT_EQ(s.GetString("b"), "two");

    other.Exec("ROLLBACK");
    const int commitsBefore = CountWalCommits(WalPath());
    s.Commit();
    EXPECT_EQ(CountWalCommits(WalPath()), commitsBefore + 1);
    EXPECT_EQ(other.Rows("SELECT key FROM prefs ORDER BY key"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(errors_.Errors().size(), 1u);
}

// In a child process: a commit fails as on a full disk (a file-size limit refuses the log's
// growth), then the limit goes and the next commit must store what the failed one held.
[[noreturn]] void CommitRefusedThenRetried(const std::string& folder) {
    auto fail = [](const char* what) {
        std::fprintf(stderr, "%s\n", what);
        std::_Exit(1);
    };
    SqliteStore s(folder);
    s.SetInt("Current Level", 203);
    s.Commit();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit tight = limit;
    tight.rlim_cur = static_cast<rlim_t>(fs::file_size(s.Path() + "-wal"));
    if (setrlimit(RLIMIT_FSIZE, &tight) != 0) fail("cannot limit file sizes");
    ErrorWatch errors;
    s.SetInt("Current Level", 204);
    s.SetString("Notes", std::string(64 * 1024, 'n'));
    s.Commit();
    if (errors.Errors().size() != 1) fail("the refused commit was not reported once");
    if (s.GetInt("Current Level") != 204) fail("the write is gone from memory");
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) fail("cannot lift the limit");
    s.Commit();
    s.CommitDurably();
    std::_Exit(0);
}

// A commit the disk refuses is no save: its writes wait for the next commit.
TEST_F(SqliteStoreFile, ACommitTheDiskRefusesKeepsItsWritesForTheNextOne) {
    EXPECT_EXIT(CommitRefusedThenRetried(folder_.Path()), ::testing::ExitedWithCode(0), "");
    RawDb raw(DbPath());
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'Current Level'"), "204");
    EXPECT_EQ(raw.One("SELECT length(value) FROM prefs WHERE key = 'Notes'"), "65536");
}

// How the store was left before a start on a disk with no room.
struct NoRoom {
    const char* name;
    bool crashed;  // its last frames are in the -wal only
};

void PrintTo(const NoRoom& r, std::ostream* os) { *os << r.name; }

class SqliteStoreNoRoom : public SqliteStoreFile, public ::testing::WithParamInterface<NoRoom> {};

// In a child process: the store opens on a disk that takes no byte more (a file-size limit of 0
// refuses every file's growth, the -shm's first), plays on, and saves once there is room.
[[noreturn]] void StartWithNoRoom(const std::string& folder) {
    auto fail = [](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        std::_Exit(1);
    };
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit none = limit;
    none.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) fail("cannot limit file sizes");
    SqliteStore s(folder);
    if (!s.SetAsideAs().empty()) fail("a healthy file was set aside as " + s.SetAsideAs());
    if (s.GetInt("Current Level") != 207 || s.GetInt("points") != 44) fail("the progress was not read");
    if (s.NotSavedReason().find("cannot be written now") == std::string::npos)
        fail("the player is not told: " + s.NotSavedReason());
    s.SetInt("points", 50);
    for (int i = 0; i < 2 * SqliteStore::kCommitsBetweenOpenRetries; ++i) s.Commit();
    if (s.GetInt("points") != 50) fail("the write is gone from memory");
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) fail("cannot lift the limit");
    for (int i = 0; i < SqliteStore::kCommitsBetweenOpenRetries; ++i) s.Commit();
    if (!s.NotSavedReason().empty()) fail("still not saving: " + s.NotSavedReason());
    s.CommitDurably();
    std::_Exit(0);
}

// A start on a full disk is no damage: the file stays where it is with its progress, the game
// plays on from it, and saves to it once the disk takes writes again.
TEST_P(SqliteStoreNoRoom, AStartOnAFullDiskKeepsTheFileAndSavesOnceThereIsRoom) {
    const std::string path = folder_.Path();
    auto write = [path](bool crash) {
        SqliteStore s(path);
        s.SetInt("Current Level", 207);
        s.Commit();
        s.SetInt("points", 44);
        s.Commit();
        if (crash) std::_Exit(0);
    };
    if (GetParam().crashed) {
        EXPECT_EXIT(write(true), ::testing::ExitedWithCode(0), "");
        ASSERT_GT(CountWalCommits(WalPath()), 0);
        fs::remove(DbPath() + "-shm");
    } else {
        write(false);
        ASSERT_FALSE(fs::exists(WalPath()));
    }
    EXPECT_EXIT(StartWithNoRoom(path), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(store_test::NamesStartingWith(path, "prefs.sqlite3.corrupt").empty());
    RawDb raw(DbPath());
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'Current Level'"), "207");
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'points'"), "50");
    EXPECT_EQ(raw.One("PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Table, SqliteStoreNoRoom,
                         ::testing::Values(NoRoom{"closed", false},
                                           NoRoom{"killed_with_frames_in_the_log", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Another program holding the lock does not hold up a frame: its commit gives up at once (a
// lock let go a moment later does not make it succeed), keeps its writes, and once the lock has
// been held for a few seconds the player is told until a commit gets through.
TEST_F(SqliteStoreFile, AFrameDoesNotWaitForAnotherProgramsLock) {
    SqliteStore s(folder_.Path());
    RawDb other(DbPath());
    other.Exec("BEGIN IMMEDIATE");
    s.SetInt("Current Level", 204);
    // A commit that waited for the lock would find it free after 60 ms and save.
    std::thread lets_go([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        other.Exec("ROLLBACK");
    });
    s.Commit();
    lets_go.join();
    EXPECT_EQ(other.One("SELECT count(*) FROM prefs"), "0") << "the frame waited for the lock";

    other.Exec("BEGIN IMMEDIATE");
    // With the one above, one commit short of the count in a row.
    for (int i = 2; i < SqliteStore::kHeldCommitsBeforeNotice; ++i) s.Commit();
    EXPECT_TRUE(s.NotSavedReason().empty()) << "a lock held a moment is nothing to tell";
    s.Commit();
    EXPECT_NE(s.NotSavedReason().find("in use by another program"), std::string::npos) << s.NotSavedReason();
    other.Exec("ROLLBACK");
    s.Commit();
    EXPECT_TRUE(s.NotSavedReason().empty());
    EXPECT_EQ(other.One("SELECT value FROM prefs WHERE key = 'Current Level'"), "204");
    EXPECT_EQ(errors_.Errors().size(), 1u);
}

TEST_F(SqliteStoreFile, ACrashLosesOnlyTheUncommittedWrites) {
    const std::string path = folder_.Path();
    EXPECT_EXIT(
        {
            SqliteStore s(path);
            s.SetInt("saved", 1);
            s.SetString("saved too", "yes");
            s.Commit();
            s.SetInt("saved", 2);
            s.SetInt("unsaved", 3);
            s.DeleteKey("saved too");
            std::_Exit(0);  // no destructors, no final commit
        },
        ::testing::ExitedWithCode(0), "");

    SqliteStore s(path);
    EXPECT_EQ(s.GetInt("saved"), 1);
    EXPECT_EQ(s.GetString("saved too"), "yes");
    EXPECT_FALSE(s.HasKey("unsaved"));
}

// A process killed at any moment, mid-commit included, keeps every frame whose commit had
// returned, and each frame whole: the killer only learns of a frame once it is committed.
TEST_F(SqliteStoreFile, AKilledProcessKeepsEveryCommittedFrame) {
    const std::string path = folder_.Path();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    int lastSeen = 0;
    for (int kill = 0; kill < 6; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SqliteStore s(path);
            for (std::int32_t frame = s.GetInt("frame") + 1;; ++frame) {
                s.SetInt("frame", frame);
                s.SetInt("frame again", frame);
                s.SetString("frame text", std::to_string(frame));
                if (frame % 7 == 0)
                    s.CommitDurably();
                else
                    s.Commit();
                if (write(fds[1], &frame, sizeof frame) != sizeof frame) std::_Exit(1);
            }
        }
        close(fds[1]);
        // Let it run for a random number of committed frames, then kill it without warning.
        const int frames = 20 + std::rand() % 200;
        std::int32_t committed = 0;
        for (int i = 0; i < frames && read(fds[0], &committed, sizeof committed) == sizeof committed; ++i) {
        }
        ::kill(child, SIGKILL);
        for (std::int32_t more = 0; read(fds[0], &more, sizeof more) == sizeof more;) committed = more;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child died of something else";

        SqliteStore s(path);
        const std::int32_t kept = s.GetInt("frame");
        EXPECT_GE(kept, committed) << "kill " << kill;
        EXPECT_LE(kept, committed + 1) << "at most the frame being committed at the kill";
        EXPECT_GT(kept, lastSeen);
        EXPECT_EQ(s.GetInt("frame again"), kept);
        EXPECT_EQ(s.GetString("frame text"), std::to_string(kept));
        lastSeen = kept;
    }
    RawDb raw(DbPath());
    EXPECT_EQ(raw.One("PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(errors_.Errors().empty());
}

// Going to the background or quitting waits for the disk, with or without writes of its own.
TEST_F(SqliteStoreFile, ADurableCommitStoresWhatTheFramesBeforeItCommitted) {
    {
        SqliteStore s(folder_.Path());
        s.SetInt("Current Level", 204);
        s.Commit();
        s.CommitDurably();  // nothing of its own to write
        s.SetString("Player Name", "Ada");
        s.CommitDurably();
        s.CommitDurably();
    }
    SqliteStore s(folder_.Path());
    EXPECT_EQ(s.GetInt("Current Level"), 204);
    EXPECT_EQ(s.GetString("Player Name"), "Ada");
    EXPECT_TRUE(errors_.Errors().empty());
}

// A value the game could not have written keeps its key present, reads as the number it
// plainly holds or as the reader's default, is logged once, and stays in the file until the game
// writes or deletes that key.
TEST_F(SqliteStoreFile, ValuesOfOtherKindsKeepTheirKeysAndStayInTheFile) {
    {
        RawDb raw(DbPath());
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES('wide', 4294967296), ('low', -2147483649), ('real', 1.5),"
            "('blob', x'00ff'), ('fits', -2147483648), ('whole real', 1.0), ('huge real', 1e300),"
            "('replaced', 2.5), ('gone', x'01')");
    }
    {
        SqliteStore s(folder_.Path());
        for (const char* key : {"wide", "low", "real", "blob", "huge real"}) {
            EXPECT_TRUE(s.HasKey(key)) << key;
            EXPECT_EQ(s.GetInt(key, 7), 7) << key;
            EXPECT_EQ(s.GetString(key, "d"), "d") << key;
        }
        EXPECT_EQ(s.GetInt("whole real", 7), 1);
        EXPECT_EQ(s.GetInt("fits"), std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(errors_.Errors().size(), 8u) << "one line for each key that holds another kind";
        s.SetInt("other", 1);
        s.SetInt("replaced", 3);
        s.DeleteKey("gone");
        s.Commit();
    }
    RawDb raw(DbPath());
    EXPECT_EQ(raw.Rows("SELECT key, typeof(value), value FROM prefs WHERE key IN ('wide', 'low', 'real', "
                       "'whole real', 'replaced', 'gone') ORDER BY key"),
              (std::vector<std::string>{"low|integer|-2147483649", "real|real|1.5", "replaced|integer|3",
                                        "whole real|real|1.0", "wide|integer|4294967296"}));
    EXPECT_EQ(raw.One("SELECT hex(value) FROM prefs WHERE key = 'blob'"), "00FF");
}

TEST_F(SqliteStoreFile, AnUnusableFolderLeavesAWorkingInMemoryStore) {
    store_test::WriteFile(folder_ / "plain-file", "not a folder");
    SqliteStore s(folder_ / "plain-file/data");
    EXPECT_FALSE(s.IsPersistent());
    ASSERT_EQ(errors_.Errors().size(), 1u);
    EXPECT_NE(errors_.Errors()[0].find(folder_ / "plain-file/data"), std::string::npos);

    s.SetInt("Current Level", 3);
    s.SetString("Player Name", "Ada");
    s.Commit();
    s.DeleteKey("Player Name");
    s.Commit();
    EXPECT_EQ(s.GetInt("Current Level"), 3);
    EXPECT_FALSE(s.HasKey("Player Name"));
    EXPECT_EQ(errors_.Errors().size(), 1u);
}

// Tests of permissions, which root's rights ignore: they skip under root, and CI runs them again
// under an unprivileged user (.ci/run), so they never skip there.
class SqliteStorePermissions : public SqliteStoreFile {};

TEST_F(SqliteStorePermissions, AWriteProtectedFolderLeavesAWorkingInMemoryStore) {
    const std::string locked = folder_ / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore permissions";

    SqliteStore s(locked);
    EXPECT_FALSE(s.IsPersistent());
    s.SetInt("Current Level", 3);
    s.Commit();
    EXPECT_EQ(s.GetInt("Current Level"), 3);
    ASSERT_EQ(errors_.Errors().size(), 1u);
    EXPECT_NE(errors_.Errors()[0].find(s.Path()), std::string::npos);
}

TEST_F(SqliteStorePermissions, AWriteProtectedFileIsLeftAloneAndTheStoreWorksInMemory) {
    {
        SqliteStore s(folder_.Path());
        s.SetInt("Current Level", 5);
        s.Commit();
    }
    fs::permissions(DbPath(), fs::perms::owner_read);
    if (access(DbPath().c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore permissions";
    const std::string before = ReadFile(DbPath());

    SqliteStore s(folder_.Path());
    EXPECT_FALSE(s.IsPersistent());
    s.SetInt("Current Level", 6);
    s.Commit();
    EXPECT_EQ(s.GetInt("Current Level"), 6);
    EXPECT_EQ(errors_.Errors().size(), 1u);
    EXPECT_EQ(ReadFile(DbPath()), before);
    EXPECT_TRUE(store_test::NamesStartingWith(folder_.Path(), "prefs.sqlite3.corrupt").empty());
}

}  // namespace
}  // namespace platform
