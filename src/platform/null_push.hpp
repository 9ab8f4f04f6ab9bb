#pragma once
#include "platform/push_messaging.hpp"

namespace platform {

// What the registry hands out while no push service is registered: no task ever ends, no event
// is raised.
class NullPush final : public PushMessaging {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)>) override {}
    void SubscribeAsync(const std::string&, TaskCallback) override {}
    void RequestPermissionAsync(TaskCallback) override {}
    bool TokenRegistrationOnInitEnabled() const override { return false; }
    void SetTokenRegistrationOnInitEnabled(bool) override {}
};

}  // namespace platform
