#pragma once
#include "platform/settings_store.hpp"

namespace state {

// True when the store holds any case progress at all: a case-progress key of its own, or an
// unlock, result or "Level complete " key of any case, whatever its value reads as. The boot
// seeds a fresh install only when this is false, so one unreadable value never wipes progress.
bool HasProgress(const platform::SettingsStore& store);

}  // namespace state
