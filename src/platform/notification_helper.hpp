#pragma once
#include <optional>
#include <string>

namespace platform {

// A colour of the notification's small icon, each part 0 to 1.
struct IconColor {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const IconColor&) const = default;
};

// The notification helper package: notifications shown with the app's icon after a delay,
// cancelled all at once, and the one the current launch was opened through.
class NotificationHelper {
public:
    struct Opened {
        int id = 0;
        std::string callbackData;
    };

    virtual ~NotificationHelper() = default;
    virtual void CancelAllNotifications() = 0;
    // `smallIcon` is an index into the package's built-in icons.
    virtual int ScheduleNotification(const std::string& title, const std::string& message,
                                     double delaySeconds, const IconColor& color,
                                     const std::string& callbackData, int smallIcon, bool silent) = 0;
    virtual std::optional<Opened> GetLastNotification() const = 0;
};

}  // namespace platform
