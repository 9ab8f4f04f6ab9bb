#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/local_clock.hpp"

namespace platform {

// A notification channel; importance on the service's scale (none 0, low 2, default 3, high 4),
// lock-screen visibility secret -1, private 0, public 1.
struct NotificationChannel {
    std::string id, name, description;
    int importance = 0;
    bool canBypassDnd = false, canShowBadge = false, enableLights = false, enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    int lockScreenVisibility = 0;
};

struct LocalNotification {
    std::string title, text;
    std::string smallIcon, largeIcon;
    Ticks fireTime = 0;  // UTC
    Ticks repeatInterval = 0;
    bool shouldAutoCancel = false;
    std::string group, sortKey, intentData;
    std::uint32_t color = 0;
    int number = 0;
    bool showTimestamp = false;
};

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
const char* StatusName(NotificationStatus status);

// The phone's local notification service: channels, scheduling, status and cancelling.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // A fresh positive identifier.
    virtual int Send(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual NotificationStatus Status(int id) const = 0;
    virtual void Cancel(int id) = 0;        // one scheduled notification
    virtual void CancelAllDisplayed() = 0;  // the app's notifications in the tray
    virtual void CancelAllScheduled() = 0;
    virtual bool OpenedFromNotification() const = 0;
};

}  // namespace platform
