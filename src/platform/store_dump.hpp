#pragma once
#include <string>

#include "platform/settings_store.hpp"

namespace platform {

// Every entry as one line "KEY<TAB>int|string<TAB>VALUE", sorted by key. Backslash, tab,
// newline and carriage return in keys and strings are written as \\, \t, \n and \r so each
// line holds exactly one entry.
std::string DumpStore(const SettingsStore& store);

// The dump of the store file in `folder`, read without writing, creating or moving anything
// there. False, with one line in `error`, when there is no store or it is damaged. A value the
// game cannot hold (a real, a blob, a wide integer) is dumped with what it is as its type.
bool DumpStoreFile(const std::string& folder, std::string& out, std::string& error);

}  // namespace platform
