#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/data_files.hpp"
#include "platform/local_clock.hpp"
#include "platform/notification_helper.hpp"

namespace platform {

// Our stand-in for the notification helper package. What it schedules lives in a file among the
// data files, so it outlives the run.
class FileNotificationHelper final : public NotificationHelper {
public:
    struct Entry {
        int id = 0;
        std::string title, message;
        double delaySeconds = 0;
        Ticks due = 0;  // UTC
        IconColor color;
        std::string callbackData;
        int smallIcon = 0;
        bool silent = false;
    };

    FileNotificationHelper(const LocalClock& clock, DataFiles& files);

    void CancelAllNotifications() override;
    int ScheduleNotification(const std::string& title, const std::string& message, double delaySeconds,
                             const IconColor& color, const std::string& callbackData, int smallIcon,
                             bool silent) override;
    std::optional<Opened> GetLastNotification() const override { return opened_; }

    // The launch is opened through a notification with this callback data (--opened-from, the
    // runner's background ... opened-from): the earliest scheduled one carrying it is tapped and
    // leaves the schedule; with none, a notification of its own stands for it.
    void OpenFrom(const std::string& callbackData);

    const std::vector<Entry>& Scheduled() const { return entries_; }
    // One line each: id, "helper", title, message, due (local), delay, colour, callback data,
    // icon, silent.
    std::string Listing() const;

    static constexpr const char* kFileName = "helper-notifications.xml";

private:
    void Load();
    void Save() const;
    int NewId();

    const LocalClock& clock_;
    DataFiles& files_;
    int lastId_ = 0;
    std::vector<Entry> entries_;
    std::optional<Opened> opened_;
};

}  // namespace platform
