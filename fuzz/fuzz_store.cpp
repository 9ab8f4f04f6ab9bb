// The store's reads of whatever a file may hold. An input is the text of a dump: one row a
// line, KEY<TAB>TYPE<TAB>VALUE, TYPE being int (any width), string, real, blob or null, and a
// first line "shape NAME" may choose another table than the store's own. The rows are written to
// a real file, which the store then opens and every reader of the game reads, as a start would.
// Seeds: dumps of the stores the shipped scripts leave, and fuzz/store-seeds/.
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/log.hpp"
#include "engine/static_state.hpp"
#include "platform/sqlite_store.hpp"
#include "platform/store_dump.hpp"
#include "state/game_state.hpp"
#include "state/progress.hpp"
#include "state/stored_numbers.hpp"

namespace {

namespace fs = std::filesystem;

// One folder per process, removed when it exits; kept on the heap so it outlives every static.
const std::string& Folder() {
    static const std::string* folder = [] {
        std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        auto* pattern = new std::string(base + "/corvain-fuzz-store-XXXXXX");
        if (!mkdtemp(pattern->data())) abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        });
        return pattern;
    }();
    return *folder;
}

const char* Shape(const std::string& name) {
    if (name == "rowid") return "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
    if (name == "strict")
        return "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT";
    if (name == "typed") return "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
    if (name == "loose") return "CREATE TABLE prefs(key, value)";
    if (name == "view") return "CREATE TABLE t(key, value); CREATE VIEW prefs AS SELECT * FROM t";
    if (name == "none") return "CREATE TABLE notes(text)";
    return "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
}

void WriteFile(const std::string& path, const std::string& input) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        abort();
    std::istringstream in(input);
    std::string line, shape = "right";
    if (input.starts_with("shape ")) {
        std::getline(in, line);
        shape = line.substr(6);
    }
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db, Shape(shape), nullptr, nullptr, nullptr);
    const char* insert =
        shape == "view" ? "INSERT INTO t VALUES(?1, ?2)" : "INSERT OR REPLACE INTO prefs VALUES(?1, ?2)";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, insert, -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        while (std::getline(in, line)) {
            const std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
            if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
            const std::string key = line.substr(0, tab1), type = line.substr(tab1 + 1, tab2 - tab1 - 1),
                              value = line.substr(tab2 + 1);
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (type == "int") {
                sqlite3_bind_int64(stmt, 2, std::strtoll(value.c_str(), nullptr, 10));
            } else if (type == "real") {
                sqlite3_bind_double(stmt, 2, std::strtod(value.c_str(), nullptr));
            } else if (type == "blob") {
                sqlite3_bind_blob(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            } else if (type == "null") {
                sqlite3_bind_null(stmt, 2);
            } else {
                sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string& folder = Folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    WriteFile(folder + "/" + platform::SqliteStore::kFileName, input);
    engine::StaticState::ResetAll();

    std::string dumped, error;
    platform::DumpStoreFile(folder, dumped, error);
    {
        platform::SqliteStore store(folder);
        using state::GameState;
        for (const char* key : {GameState::kCurrentLevel, GameState::kNumberOfLevels, GameState::kStartLevel,
                                GameState::kMaxCompleteLevel, GameState::kTotalCompletedLevels,
                                GameState::kLastPlayedLevel, GameState::kPoints, GameState::kSessionCount}) {
            // In range, or the reader's own default when the value holds no number at all.
            const std::int32_t read = state::StoredNumbers::Read(store, key, -77);
            if (auto range = state::StoredNumbers::RangeOf(key); range && store.HasKey(key))
                if (read != -77 && (read < range->min || read > range->max)) __builtin_trap();
        }
        state::HasProgress(store);
        for (const auto& entry : store.Entries()) {
            store.HasKey(entry.key);
            store.GetInt(entry.key, 7);
            store.GetString(entry.key, "d");
            state::StoredNumbers::Read(store, entry.key, 3);
        }
        dumped = platform::DumpStore(store);
        store.SetInt(GameState::kCurrentLevel, 202);
        store.Commit();
    }
    engine::Log::Clear();
    return 0;
}
