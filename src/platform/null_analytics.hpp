#pragma once
#include "platform/analytics.hpp"

namespace platform {

// What the registry hands out while no analytics service is registered: records nothing, and
// the instance-id fetch never ends.
class NullAnalytics final : public Analytics {
public:
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetSessionTimeoutDuration(std::int64_t) override {}
    void LogEvent(const std::string&, const AnalyticsParameters&) override {}
    void GetAnalyticsInstanceIdAsync(TaskCallback) override {}
};

}  // namespace platform
