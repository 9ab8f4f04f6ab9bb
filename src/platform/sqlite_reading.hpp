#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/in_memory_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// How the settings store reads its file, shared by the store and by a read-only look at it.

// SQLite only reads the header when first asked for data, and by then it has already
// reinitialised a stale -shm beside the file; checking the magic ourselves leaves garbage untouched.
bool HasDatabaseHeader(const std::string& path);

// Why the "prefs" object in `db` is not the table the store keeps (a view, a strict table,
// other columns), or nothing when it is that table or there is none yet.
std::optional<std::string> WrongShape(sqlite3* db);

// Steps `select` (key, value) to the end, putting every row into `loaded`. A value this game
// could not have written keeps its key in `unreadable` with what it holds; a real that is a
// whole 32-bit number is read as that number. Each such key is logged once. Returns the last
// step's result (SQLITE_DONE when every row was read).
int LoadRows(sqlite3_stmt* select, InMemoryStore& loaded, std::map<std::string, std::string>& unreadable);

// Reads the store at `path` without writing, creating or moving anything beside it: the file and
// its journals are copied to a private temporary folder and read there. False, with `error`,
// when the file is missing, cannot be read, or is not a sound settings store (then `damaged`,
// if given, is set).
bool ReadSnapshot(const std::string& path, InMemoryStore& loaded,
                  std::map<std::string, std::string>& unreadable, std::string& error,
                  bool* damaged = nullptr);

}  // namespace platform
