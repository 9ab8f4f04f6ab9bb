#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/settings_store.hpp"

namespace state {

// The one way the game reads a stored number. A stored value outside the range its key can
// mean (a case number below 201, a negative balance, a count about to overflow) is logged once
// per key and read as the nearest value in range; it is not written back, so the file keeps
// what it held until the game writes the key anyway. An absent key reads as the reader's default.
struct StoredNumbers {
    struct Range {
        std::int32_t min;
        std::int32_t max;
    };
    // The range of a key, or none for keys any 32-bit value suits (flags compared with 1).
    static std::optional<Range> RangeOf(const std::string& key);

    static std::int32_t Read(const platform::SettingsStore& store, const std::string& key,
                             std::int32_t absentDefault);
    // `value` brought into the key's range, without a word: for values the game itself works out.
    static std::int32_t Clamp(const std::string& key, std::int64_t value);
};

}  // namespace state
