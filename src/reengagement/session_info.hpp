/*
 * Carries the counts and the time since the last access to the session event's subscribers.
 */
#pragma once
#include <cstdint>

#include "platform/local_clock.hpp"

namespace corvain {

// What one session check found.
struct SessionInfo {
    std::int32_t sessionCount = 0;
    std::int32_t sessionOfDay = 0;
    // In ticks; the session check gives 0 when no last access was stored.
    platform::Ticks durationSinceLastAccessed = 0;

    SessionInfo() = default;
    SessionInfo(std::int32_t count, std::int32_t ofDay, platform::Ticks duration)
        : sessionCount(count), sessionOfDay(ofDay), durationSinceLastAccessed(duration) {}
};

}  // namespace corvain
