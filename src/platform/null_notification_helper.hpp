#pragma once
#include "platform/notification_helper.hpp"

namespace platform {

// What the registry hands out while no notification helper is registered: shows nothing.
class NullNotificationHelper final : public NotificationHelper {
public:
    void CancelAllNotifications() override {}
    int ScheduleNotification(const std::string&, const std::string&, double, const IconColor&,
                             const std::string&, int, bool) override {
        return 0;
    }
    std::optional<Opened> GetLastNotification() const override { return std::nullopt; }
};

}  // namespace platform
