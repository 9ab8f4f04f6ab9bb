/*
 * Reads a settings database into an InMemoryStore and judges whether the file is sound.
 * ReadSnapshot moves from cheap file checks to a private copy, opens it, checks its integrity and
 * table shape, and lets LoadRows turn the rows into typed values. If no copy can be made, it reads
 * the original in place. A failure to reach or open the file only fills the error, while a wrong
 * header or a failure after opening also marks the file as damaged.
 */
#include "platform/sqlite_reading.hpp"

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/log.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Rows of a one-off query, columns joined by '|'; nothing when it fails.
std::optional<std::vector<std::string>> Rows(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves stmt null, so there is nothing to finalize.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
    std::vector<std::string> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            if (i) row += '|';
            // A NULL column yields a null pointer and adds nothing, so it looks like empty text:
            // NULL and 5 become "|5".
            if (const unsigned char* text = sqlite3_column_text(stmt, i))
                row.append(reinterpret_cast<const char*>(text),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    // An error part-way drops the rows gathered so far, so a caller cannot take a partial result
    // for a full one.
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

// A private folder that goes, with what is in it, when this does.
class TempFolder {
public:
    TempFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "corvain-read-XXXXXX").string();
        // mkdtemp fills in the X characters in place and makes a folder only its owner can enter.
        // On failure path_ stays empty, which ReadSnapshot takes as having no copy.
        if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

bool HasDatabaseHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    // A file that cannot be opened also gives zero bytes and passes, so its callers meet that
    // failure in a later step.
    if (in.gcount() == 0) return true;  // an empty file is a valid, empty database
    return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0;
}

std::optional<std::string> WrongShape(sqlite3* db) {
    // SQLite ignores case in table names, so an object named Prefs would also stand in the way of
    // creating the table.
    auto kind = Rows(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE");
    if (!kind) return "its list of tables cannot be read";
    if (kind->empty()) return std::nullopt;
    if ((*kind)[0] != "table") return "\"prefs\" is a " + (*kind)[0] + ", not a table";
    // This comparison does respect case: a table named Prefs gives no row here and is refused.
    auto strict = Rows(db, "SELECT strict FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'");
    if (!strict || strict->size() != 1) return "\"prefs\" cannot be examined";
    if ((*strict)[0] != "0") return "\"prefs\" is a strict table";
    // The value column has no type, so each value keeps its own; the key is the primary key,
    // which the writes rely on.
    auto columns =
        Rows(db, "SELECT name, upper(type), pk, \"notnull\" FROM pragma_table_info('prefs') ORDER BY cid");
    // The fields are name, type, place in the primary key and not-null flag, so "value||0|1" is an
    // untyped column outside the key. The comparison is exact, so an extra or reordered column
    // fails.
    if (!columns || *columns != std::vector<std::string>{"key|TEXT|1|1", "value||0|1"})
        return "\"prefs\" does not have the columns key TEXT PRIMARY KEY NOT NULL, value NOT NULL";
    return std::nullopt;
}

int LoadRows(sqlite3_stmt* select, InMemoryStore& loaded, std::map<std::string, std::string>& unreadable) {
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!key) continue;
        std::string keyText(key, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        std::string held;
        // The type is asked before the value is fetched, since a conversion by SQLite would make
        // the answer unreliable.
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 number = sqlite3_column_int64(select, 1);
                if (number >= std::numeric_limits<std::int32_t>::min() &&
                    number <= std::numeric_limits<std::int32_t>::max()) {
                    loaded.SetInt(keyText, static_cast<std::int32_t>(number));
                    // Here continue goes on to the next row, while a break leaves the switch for
                    // the logging below and files the key as unreadable.
                    continue;
                }
                held = "the integer " + std::to_string(number) + ", too wide for 32 bits";
                break;
            }
            case SQLITE_FLOAT: {
                const double number = sqlite3_column_double(select, 1);
                // 7.0 is read as 7, while 7.5 is kept as unreadable. NaN fails the equality and
                // infinity fails the range, so the cast below always fits.
                if (std::trunc(number) == number && number >= std::numeric_limits<std::int32_t>::min() &&
                    number <= std::numeric_limits<std::int32_t>::max()) {
                    const auto whole = static_cast<std::int32_t>(number);
                    loaded.SetInt(keyText, whole);
                    engine::Log::Error("Settings store: \"" + keyText + "\" holds the real number " +
                                       std::to_string(number) + "; reading it as " + std::to_string(whole));
                    continue;
                }
                held = "the real number " + std::to_string(number);
                break;
            }
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                loaded.SetString(
                    keyText, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
                continue;
            }
            case SQLITE_BLOB:
                held = "a blob of " + std::to_string(sqlite3_column_bytes(select, 1)) + " bytes";
                break;
            default:
                held = "no value";
                break;
        }
        engine::Log::Error("Settings store: \"" + keyText + "\" holds " + held +
                           "; its readers get their defaults and the file keeps it");
        unreadable.emplace(std::move(keyText), std::move(held));
    }
    return rc;
}

bool ReadSnapshot(const std::string& path, InMemoryStore& loaded,
                  std::map<std::string, std::string>& unreadable, std::string& error, bool* damaged) {
    // For faults in the file itself; SqliteStore uses the flag to decide whether the file may be
    // moved aside.
    auto unsound = [&](const std::string& why) {
        error = why;
        if (damaged) *damaged = true;
        return false;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        error = "there is no settings store at " + path;
        return false;
    }
    // The status follows symbolic links, so a link to a regular file is accepted.
    if (!fs::is_regular_file(status)) {
        error = path + " is not a regular file";
        return false;
    }
    if (!HasDatabaseHeader(path)) return unsound(path + " is not a database file");
    // The journals carry committed frames the main file may not hold yet; the -shm is rebuilt.
    TempFolder copy;
    // SQLite finds a journal by adding its suffix to the database name, so the copies must share
    // one base name.
    std::string target = copy.Path().empty() ? "" : copy.Path() + "/prefs.sqlite3";
    for (const char* suffix : {"", "-wal", "-journal"}) {
        if (target.empty() || (*suffix && !fs::exists(path + suffix, ec))) continue;
        if (!fs::copy_file(path + suffix, target + suffix, ec)) {
            // An unreadable source ends the attempt, as reading it in place would fail too; other
            // copy errors fall back to that.
            if (fs::exists(path + suffix) && ::access((path + suffix).c_str(), R_OK) != 0) {
                error = "cannot read " + path + suffix + " (" + ec.message() + ")";
                return false;
            }
            target.clear();  // no room for a copy (a full disk)
        }
    }
    // Without a copy the file is read where it is, by a connection that keeps its log index in
    // its own memory (no -shm to make) and folds nothing back into the file when it closes.
    const bool inPlace = target.empty();
    if (inPlace) target = path;
    // Such a connection makes an empty -wal if there was none; it goes again once it has closed.
    struct LeaveNoLog {
        // Set only when reading in place with no log there beforehand, so an existing log is never
        // removed. Every return below closes the connection before this destructor runs.
        std::string wal;
        ~LeaveNoLog() {
            std::error_code ec;
            if (!wal.empty() && fs::file_size(wal, ec) == 0 && !ec) fs::remove(wal, ec);
        }
    } tidy{inPlace && !fs::exists(path + "-wal", ec) ? path + "-wal" : ""};

    sqlite3* db = nullptr;
    // Without the create flag, a file that has vanished gives an error instead of a new empty
    // database.
    int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Taking a string matters: the text from sqlite3_errmsg is copied before the close invalidates
    // it.
    auto fail = [&](const std::string& why) {
        sqlite3_close(db);
        return unsound(path + ": " + why);
    };
    if (rc == SQLITE_OK && inPlace) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Must come before the first query, because SQLite chooses where the log index lives when
        // it first opens the log.
        rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // The handle can be null when memory ran out, and then only the code can be described.
        error = path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    auto check = Rows(db, "PRAGMA quick_check");
    if (!check) return fail(sqlite3_errmsg(db));
    if (check->empty() || (*check)[0] != "ok")
        return fail("integrity check: " + (check->empty() ? "" : (*check)[0]));
    if (auto shape = WrongShape(db)) return fail(*shape);
    // WrongShape also accepts a database without the table, so that case is told apart here, and
    // loaded stays as it was.
    auto present = Rows(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'");
    if (present && present->empty()) {
        sqlite3_close(db);
        return true;  // a database that never held a setting
    }
    sqlite3_stmt* select = nullptr;
    if ((rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr)) != SQLITE_OK)
        return fail(sqlite3_errmsg(db));
    // Rows read before a failure remain in loaded, so callers may use it only when the result is
    // true.
    rc = LoadRows(select, loaded, unreadable);
    // Finalized before any close, which SQLite refuses while a statement is still open.
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    sqlite3_close(db);
    return true;
}

}  // namespace platform
