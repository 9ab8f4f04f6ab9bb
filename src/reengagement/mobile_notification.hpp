/*
 * Declares stateless helpers that a caller uses in order: make the channel, build the
 * notification, then send it on that channel's id.
 */
#pragma once
#include <string>

#include "platform/local_notifications.hpp"

namespace corvain {

// Builds channels and notifications for the local notification service, every setting not
// named at its zero value.
class MobileNotification {
public:
    static platform::NotificationChannel CreateAndroidNotificationChannel(const std::string& id,
                                                                          const std::string& name,
                                                                          int importance,
                                                                          const std::string& description);
    static platform::LocalNotification CreateAndroidNotification() { return {}; }
    static platform::LocalNotification CreateAndroidNotification(const std::string& title,
                                                                 const std::string& text,
                                                                 platform::Ticks fireTime);

    // Android's own importance levels, handed unchanged to the channel: 3 makes a sound, 4 may
    // also pop up over the screen. The reminders use the first and the test notification the
    // second.
    static constexpr int kImportanceDefault = 3;
    static constexpr int kImportanceHigh = 4;
};

}  // namespace corvain
