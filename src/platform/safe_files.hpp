#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Replaces `path` with `bytes` so that a crash at any moment leaves the old file or the new one,
// never a torn one: a temporary file in the same folder, synced, renamed over, folder synced.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Appends `bytes` to `path` (created when missing); with `sync`, they reach the disk before it
// returns. Without, a killed process still loses nothing, a power cut may lose the last appends.
// A crash during the append can leave a torn last line; readers cut it.
bool AppendToFile(const std::string& path, std::string_view bytes, bool sync, std::string& error);

// A name beside `path` ("<path>.corrupt-YYYYMMDD-HHMMSS", numbered when taken) that neither the
// file nor any of its side files (suffixes) would overwrite.
std::string AsideName(const std::string& path, const std::vector<std::string>& sideSuffixes = {});

// Moves a damaged file aside. The main file must move or nothing does; side files follow it on
// a best-effort basis.
bool MoveAside(const std::string& path, const std::string& aside, std::string& error,
               const std::vector<std::string>& sideSuffixes = {});

}  // namespace platform
