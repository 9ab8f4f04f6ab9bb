#pragma once
#include <optional>
#include <string>

#include "platform/local_clock.hpp"

namespace corvain {

// The stored date-time text: a local moment as the decimal text of a signed 64-bit number, UTC
// ticks in bits 0-61 and bit 63 set to mark a local time (so the text is negative).
class DateTimeText {
public:
    static std::string Write(platform::Ticks utc);
    // The UTC ticks, or nothing when the text is not a whole decimal 64-bit number.
    static std::optional<platform::Ticks> Read(const std::string& text);
};

}  // namespace corvain
