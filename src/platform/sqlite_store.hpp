#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/in_memory_store.hpp"
#include "platform/settings_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Progress kept in <folder>/prefs.sqlite3. Reads come from a cache loaded once at open, so writes
// are visible at once; the file only changes in Commit(), which writes everything since the last
// commit as one transaction (a crash loses at most the uncommitted writes). The log is written
// ahead without waiting for the disk each frame (a killed process loses nothing committed);
// CommitDurably() waits for it. A frame's commit never waits for another process's lock: the
// writes stay pending for the next one.
class SqliteStore final : public SettingsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    // A store another process held locked at open, or that could not be opened for a full disk or
    // an I/O error, is tried again every this many commits.
    static constexpr int kCommitsBetweenOpenRetries = 30;
    // Commits in a row that found the file held by another process before the player is told.
    static constexpr int kHeldCommitsBeforeNotice = 180;

    // Creates `folder` with its parents if missing. Never throws: a file that is not a usable
    // database is moved aside (never deleted) and a fresh one started; if no file can be used
    // at all the store works in memory only. Each of those logs exactly one error line.
    explicit SqliteStore(const std::string& folder);
    static std::unique_ptr<SqliteStore> Open(const std::string& folder);

    // Closes the file. Uncommitted writes are dropped, as in a crash: only Commit() saves.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    std::vector<Entry> Entries() const override;
    void Commit() override;
    void CommitDurably() override;
    bool Retrying() const override { return openRetries_ || !pending_.empty(); }

    // Where the file is (or would be, when working in memory only).
    const std::string& Path() const { return path_; }
    // False when no file could be used, so nothing will outlive the process.
    bool IsPersistent() const { return db_ != nullptr; }
    std::string NotSavedReason() const override { return notSaved_; }
    std::string SetAsideAs() const override { return setAsideAs_; }

private:
    struct OpenFailure {
        int code;  // SQLite result code, to tell a damaged file from one that is merely busy
        std::string reason;
    };

    std::optional<OpenFailure> TryOpen(int busyTimeoutMs);
    bool RetryOpen();
    std::optional<OpenFailure> FailOpen(int code);
    void Close();
    void Write(const std::string& key, Value value);
    int WriteRow(const std::string& key, const std::optional<Value>& value);
    bool CommitPending();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    std::string notSaved_;
    std::string setAsideAs_;
    InMemoryStore cache_;
    // Keys whose stored value is of a kind the game cannot hold, with what it is: present, but
    // every read gives the reader's default.
    std::map<std::string, std::string> unreadable_;
    // Writes since the last successful commit, last one per key; nullopt marks a delete.
    std::map<std::string, std::optional<Value>> pending_;
    // Set when the file could not be opened for a passing reason (another process's lock, a full
    // disk): the writes wait in pending_ for a later open to take them, every
    // kCommitsBetweenOpenRetries commits.
    bool openRetries_ = false;
    int commitsUntilRetry_ = 0;
    // Set while commits keep failing, so a stuck disk logs one line rather than one per frame.
    bool commitFailing_ = false;
    // Commits in a row another process's lock turned away, and whether that is what notSaved_ says.
    int heldCommits_ = 0;
    bool heldNotice_ = false;
    // Commits since the last time the log reached the disk.
    bool unsynced_ = false;
};

}  // namespace platform
