#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/async_task.hpp"

namespace platform {

// One parameter of an analytics event: a name and a string, integer or double value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    const char* Kind() const;       // "string", "integer", "double"
    std::string ValueText() const;  // as the outbox writes it (strings unquoted)
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// The analytics service. Calls may come from any thread.
class Analytics {
public:
    // The service's predefined names.
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventPostScore = "post_score";
    static constexpr const char* kEventJoinGroup = "join_group";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterScore = "score";
    static constexpr const char* kParameterGroupId = "group_id";
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    virtual ~Analytics() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetSessionTimeoutDuration(std::int64_t seconds) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
    // Completes on a thread of the service; the outcome's result is the id.
    virtual void GetAnalyticsInstanceIdAsync(TaskCallback done) = 0;
};

}  // namespace platform
