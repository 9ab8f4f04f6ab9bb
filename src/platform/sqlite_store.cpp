#include "platform/sqlite_store.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "platform/safe_files.hpp"
#include "platform/sqlite_reading.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How long opening waits for another process's lock. A commit does not wait at all: its writes
// are tried again with the next one.
constexpr int kBusyTimeoutMs = 100;

// Files SQLite keeps beside the store; stale ones must follow a moved-aside file, or a fresh
// store would replay them.
const std::vector<std::string> kSideSuffixes = {"-wal", "-shm", "-journal"};

bool PathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Another process holding the file: it is healthy and may be free again in a moment.
bool HeldByAnother(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// Only what the file holds tells damage. Contention, lack of write access, a full disk or an I/O
// error say nothing about its health, so such a file is left where it is rather than moved aside.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
}

bool CannotWrite(int code) { return (code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_PERM; }

// Runs one statement to completion; `firstValue` receives the first row's first column.
int Exec(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Steps a prepared statement once and readies it for reuse, dropping the bound text it borrowed.
int StepAndReset(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

SqliteStore::SqliteStore(const std::string& folder) : path_((fs::path(folder) / kFileName).string()) {
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        engine::Log::Error("Cannot create settings folder " + folder + " (" + ec.message() +
                           "); keeping settings in memory only");
        notSaved_ = "the folder " + folder + " cannot be created (" + ec.message() + ")";
        return;
    }

    const bool existed = PathExists(path_);
    std::optional<OpenFailure> failure = TryOpen(kBusyTimeoutMs);
    if (!failure) return;

    if (!existed) {
        engine::Log::Error("Cannot create settings store " + path_ + " (" + failure->reason +
                           "); keeping settings in memory only");
        notSaved_ = path_ + " cannot be created (" + failure->reason + ")";
        return;
    }
    // A file that cannot be opened now may still hold sound progress: play on from it in memory.
    if (!IsDamage(failure->code)) {
        InMemoryStore loaded;
        std::map<std::string, std::string> unreadable;
        std::string readError;
        bool damaged = false;
        if (ReadSnapshot(path_, loaded, unreadable, readError, &damaged)) {
            cache_ = std::move(loaded);
            unreadable_ = std::move(unreadable);
            if (HeldByAnother(failure->code)) {
                engine::Log::Error("Settings store " + path_ + " is held by another process (" +
                                   failure->reason +
                                   "); playing on from its progress and saving once it is free");
                notSaved_ = path_ + " is in use by another program (" + failure->reason +
                            "); saving resumes once it is free";
                openRetries_ = true;
                commitsUntilRetry_ = kCommitsBetweenOpenRetries;
                return;
            }
            if (CannotWrite(failure->code)) {
                engine::Log::Error("Cannot write settings store " + path_ + " (" + failure->reason +
                                   "); playing on from its progress, kept in memory only");
                notSaved_ = path_ + " cannot be written (" + failure->reason + ")";
                return;
            }
            // A full disk or an I/O error may pass: the file stays as it is and is tried again.
            engine::Log::Error("Cannot open settings store " + path_ + " now (" + failure->reason +
                               "); playing on from its progress and saving once it can");
            notSaved_ =
                path_ + " cannot be written now (" + failure->reason + "); saving resumes once it can";
            openRetries_ = true;
            commitsUntilRetry_ = kCommitsBetweenOpenRetries;
            return;
        }
        // A damaged file that merely cannot be opened now goes aside like any other, if its folder
        // lets it; one that another process holds is never moved.
        const std::string parent = fs::path(path_).parent_path().string();
        const bool movable = !HeldByAnother(failure->code) && (failure->code & 0xff) != SQLITE_PERM &&
                             ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
        if (!damaged || !movable) {
            engine::Log::Error("Cannot use settings store " + path_ + " (" + failure->reason +
                               "); leaving it untouched and keeping settings in memory only");
            notSaved_ = path_ + " cannot be used (" + failure->reason + ")";
            return;
        }
        failure->reason = readError;
    }

    const std::string aside = AsideName(path_, kSideSuffixes);
    std::string moveError;
    if (!MoveAside(path_, aside, moveError, kSideSuffixes)) {
        engine::Log::Error("Settings store " + path_ + " is unreadable (" + failure->reason +
                           ") and could not be moved to " + aside + " (" + moveError +
                           "); keeping settings in memory only");
        notSaved_ = path_ + " is damaged and cannot be moved aside (" + moveError + ")";
        return;
    }
    setAsideAs_ = aside;
    if (std::optional<OpenFailure> fresh = TryOpen(kBusyTimeoutMs)) {
        engine::Log::Error("Settings store " + path_ + " is unreadable (" + failure->reason +
                           "); moved it to " + aside + " but cannot create a fresh one (" + fresh->reason +
                           "); keeping settings in memory only");
        notSaved_ = path_ + " cannot be created (" + fresh->reason + ")";
        return;
    }
    engine::Log::Error("Settings store " + path_ + " is unreadable (" + failure->reason + "); moved it to " +
                       aside + "; starting with an empty store");
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& folder) {
    return std::make_unique<SqliteStore>(folder);
}

SqliteStore::~SqliteStore() { Close(); }

std::optional<SqliteStore::OpenFailure> SqliteStore::TryOpen(int busyTimeoutMs) {
    std::error_code ec;
    const fs::file_status status = fs::status(path_, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return OpenFailure{SQLITE_NOTADB, "not a regular file"};
    }
    if (fs::exists(status) && !HasDatabaseHeader(path_)) {
        return OpenFailure{SQLITE_NOTADB, "not a database file"};
    }
    // SQLite would open such a file read-only without a word, and leave side files beside it.
    const fs::path folder = fs::path(path_).parent_path();
    if (fs::exists(status) && ::access(path_.c_str(), W_OK) != 0)
        return OpenFailure{SQLITE_READONLY, "the file is read-only"};
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
        return OpenFailure{SQLITE_READONLY, "the folder is read-only"};

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return FailOpen(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    // Closing normally folds the -wal into the file and deletes it; until the file has passed its
    // check, a stale -wal must survive to be moved aside with it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Opening is lazy; a real read of every page is what tells garbage from a database.
    std::string check;
    if ((rc = Exec(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return FailOpen(rc);
    if (check != "ok") {
        Close();
        return OpenFailure{SQLITE_CORRUPT, "integrity check: " + check};
    }
    // Before anything writes to the file, so a file set aside for its shape keeps every byte.
    if (std::optional<std::string> shape = WrongShape(db_)) {
        Close();
        return OpenFailure{SQLITE_SCHEMA, *shape};
    }
    // SQLite quietly opens a write-protected file read-only; the first commit would fail late.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        return OpenFailure{SQLITE_READONLY, "file is read-only"};
    }

    // Untyped value column: SQLite keeps each value's own type, so a dump can tell 7 from "7".
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
        // A frame's commit need not wait for the disk: in WAL mode this still never corrupts.
        (rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = Exec(db_,
                   "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                   "WITHOUT ROWID")) != SQLITE_OK) {
        return FailOpen(rc);
    }

    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&upsert_,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) return FailOpen(rc);
    }

    sqlite3_stmt* select = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr)) != SQLITE_OK) {
        return FailOpen(rc);
    }
    InMemoryStore loaded;
    std::map<std::string, std::string> unreadable;
    rc = LoadRows(select, loaded, unreadable);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return FailOpen(rc);

    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db_, 0);
    cache_ = std::move(loaded);
    unreadable_ = std::move(unreadable);
    return std::nullopt;
}

std::optional<SqliteStore::OpenFailure> SqliteStore::FailOpen(int code) {
    OpenFailure failure{code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
    Close();
    return failure;
}

void SqliteStore::Close() {
    for (sqlite3_stmt** stmt : {&upsert_, &delete_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

std::int32_t SqliteStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) { Write(key, value); }

void SqliteStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool SqliteStore::HasKey(const std::string& key) const {
    return cache_.HasKey(key) || unreadable_.contains(key);
}

void SqliteStore::DeleteKey(const std::string& key) {
    if (!HasKey(key)) return;
    cache_.DeleteKey(key);
    unreadable_.erase(key);
    pending_[key] = std::nullopt;
}

std::vector<SettingsStore::Entry> SqliteStore::Entries() const { return cache_.Entries(); }

void SqliteStore::Write(const std::string& key, Value value) {
    // Games tend to re-store the same value every frame; that must not cost a transaction.
    if (const Value* current = cache_.Find(key); current && *current == value) return;
    unreadable_.erase(key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        cache_.SetInt(key, *number);
    } else {
        cache_.SetString(key, std::get<std::string>(value));
    }
    pending_[key] = std::move(value);
}

int SqliteStore::WriteRow(const std::string& key, const std::optional<Value>& value) {
    if (!value) {
        BindText(delete_, 1, key);
        return StepAndReset(delete_);
    }
    BindText(upsert_, 1, key);
    if (const auto* number = std::get_if<std::int32_t>(&*value)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else {
        BindText(upsert_, 2, std::get<std::string>(*value));
    }
    return StepAndReset(upsert_);
}

void SqliteStore::Commit() { CommitPending(); }

void SqliteStore::CommitDurably() {
    if (!CommitPending() || !unsynced_) return;
    // Frames are committed into the write-ahead log; once it is synced they survive a power cut.
    sqlite3_file* wal = nullptr;
    int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal);
    if (rc == SQLITE_OK && wal && wal->pMethods) {
        rc = wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL);
    } else {
        // No log open: a checkpoint syncs whatever there is.
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        engine::Log::Error("Cannot sync settings to " + path_ + " (" + sqlite3_errstr(rc) + ")");
        return;
    }
    unsynced_ = false;
}

// Opens the file that could not be opened at start-up (another process held it, the disk was
// full), if it opens now, and lays this session's writes over what the file holds by then.
bool SqliteStore::RetryOpen() {
    if (--commitsUntilRetry_ > 0) return false;
    commitsUntilRetry_ = kCommitsBetweenOpenRetries;
    // Without waiting: a frame must not stall on a lock that may last.
    std::optional<OpenFailure> failure = TryOpen(0);
    if (failure) {
        if (!IsDamage(failure->code)) return false;
        openRetries_ = false;
        engine::Log::Error("Cannot open settings store " + path_ + " (" + failure->reason +
                           "); keeping settings in memory only");
        notSaved_ = path_ + " cannot be used (" + failure->reason + ")";
        return false;
    }
    openRetries_ = false;
    notSaved_.clear();
    for (const auto& [key, value] : pending_) {
        if (!value) {
            cache_.DeleteKey(key);
        } else if (const auto* number = std::get_if<std::int32_t>(&*value)) {
            cache_.SetInt(key, *number);
        } else {
            cache_.SetString(key, std::get<std::string>(*value));
        }
        unreadable_.erase(key);
    }
    engine::Log::Info("Settings store " + path_ + " opens again; saving to it");
    return true;
}

bool SqliteStore::CommitPending() {
    if (!db_ && !(openRetries_ && RetryOpen())) {
        if (!openRetries_) pending_.clear();
        return false;
    }
    if (pending_.empty()) return true;

    int rc = StepAndReset(begin_);
    for (auto it = pending_.begin(); rc == SQLITE_DONE && it != pending_.end(); ++it) {
        rc = WriteRow(it->first, it->second);
    }
    if (rc == SQLITE_DONE) rc = StepAndReset(commit_);

    if (rc != SQLITE_DONE) {
        // Keep every pending write; the next frame retries them all as one transaction again.
        const std::string reason = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) StepAndReset(rollback_);
        if (!commitFailing_) {
            engine::Log::Error("Cannot save settings to " + path_ + " (" + reason +
                               "); will keep retrying with the unsaved changes");
        }
        commitFailing_ = true;
        // Held a moment is nothing to tell; held for seconds, the player is told until it saves.
        if (HeldByAnother(rc) && ++heldCommits_ == kHeldCommitsBeforeNotice && notSaved_.empty()) {
            notSaved_ = path_ + " is in use by another program; saving resumes once it is free";
            heldNotice_ = true;
        }
        return false;
    }
    if (commitFailing_) engine::Log::Info("Settings saved to " + path_ + " again");
    commitFailing_ = false;
    heldCommits_ = 0;
    if (heldNotice_) notSaved_.clear();
    heldNotice_ = false;
    unsynced_ = true;
    pending_.clear();
    return true;
}

}  // namespace platform
