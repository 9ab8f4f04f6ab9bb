/*
 * Fills in the structs for the notification service. Making a channel also registers it, while
 * making a notification only builds the value: the caller still has to send it on a channel.
 */
#include "reengagement/mobile_notification.hpp"

#include "platform/services.hpp"

namespace corvain {

platform::NotificationChannel MobileNotification::CreateAndroidNotificationChannel(
    const std::string& id, const std::string& name, int importance, const std::string& description) {
    platform::NotificationChannel channel;
    channel.id = id;
    channel.name = name;
    channel.importance = importance;
    channel.description = description;
    platform::Services::Notifications().RegisterChannel(channel);
    // Registration is already done by now, so a caller may ignore the returned copy.
    return channel;
}

platform::LocalNotification MobileNotification::CreateAndroidNotification(const std::string& title,
                                                                          const std::string& text,
                                                                          platform::Ticks fireTime) {
    platform::LocalNotification n;
    n.title = title;
    n.text = text;
    n.fireTime = fireTime;
    return n;
}

}  // namespace corvain
