#pragma once
#include <string>

#include "platform/settings_store.hpp"

namespace platform {

// Every entry as one line "KEY<TAB>int|string<TAB>VALUE", sorted by key. Backslash, tab,
// newline and carriage return in keys and strings are written as \\, \t, \n and \r so each
// line holds exactly one entry.
std::string DumpStore(const SettingsStore& store);

}  // namespace platform
