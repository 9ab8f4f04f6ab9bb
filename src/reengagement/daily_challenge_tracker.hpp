#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace corvain {

// One reminder's record in the save file, kept as its XML form: the root element named after
// the type, one child per field in declaration order.
struct DailyChallengeTracker {
    std::int32_t notificationId = 0;
    bool isSheduled = false;
    std::string dueDate = kZeroDate;  // never set by the scheduler

    static constexpr const char* kZeroDate = "0001-01-01T00:00:00";

    std::string ToXml() const;
    static std::optional<DailyChallengeTracker> FromXml(const std::string& xml);

    bool operator==(const DailyChallengeTracker&) const = default;
};

}  // namespace corvain
