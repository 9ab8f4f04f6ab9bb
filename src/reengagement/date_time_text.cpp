/*
 * Packs UTC ticks and a local-time mark into one signed decimal number and unpacks the ticks
 * again.
 */
#include "reengagement/date_time_text.hpp"

#include <charconv>
#include <cstdint>

namespace corvain {
namespace {
constexpr std::uint64_t kLocalFlag = std::uint64_t{1} << 63;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
}  // namespace

// For utc 100 the offset cancels out, ticks stays 100, and setting bit 63 gives
// "-9223372036854775708"; Read masks that back to 100.
std::string DateTimeText::Write(platform::Ticks utc) {
    const platform::Ticks offset = platform::LocalClock::OffsetSeconds(utc) * platform::kTicksPerSecond;
    const platform::Ticks local = utc + offset;
    platform::Ticks ticks = local - offset;
    if (ticks < 0) ticks += platform::Ticks{1} << 62;
    const std::uint64_t bits = (static_cast<std::uint64_t>(ticks) & kTicksMask) | kLocalFlag;
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<platform::Ticks> DateTimeText::Read(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // The mask drops bits 62 and 63, so text without the local mark is read the same way: "5"
    // gives 5.
    return static_cast<platform::Ticks>(static_cast<std::uint64_t>(value) & kTicksMask);
}

}  // namespace corvain
