#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.hpp"
#include "platform/async_task.hpp"

namespace platform {

// A push message: an optional notification part, the sender, an optional link and the data
// entries in the order they came.
struct PushMessage {
    struct Notification {
        std::string title, body;
    };
    std::optional<Notification> notification;
    std::string from;
    std::optional<std::string> link;
    std::vector<std::pair<std::string, std::string>> data;
};

// What the dependency check found; only Available lets the services start.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};
const char* DependencyStatusName(DependencyStatus status);

// The push messaging service and the core it shares with analytics. The check, the topic
// subscription and the permission request complete on a thread of the service, and the two
// events are raised on one: handlers post to the main thread what touches the game.
class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SubscribeAsync(const std::string& topic, TaskCallback done) = 0;
    virtual void RequestPermissionAsync(TaskCallback done) = 0;
    virtual bool TokenRegistrationOnInitEnabled() const = 0;
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;

    engine::Event<const std::string&> tokenReceived;
    engine::Event<const PushMessage&> messageReceived;
};

}  // namespace platform
