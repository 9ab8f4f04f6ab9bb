#pragma once
#include <map>
#include <string>

#include "platform/data_files.hpp"
#include "platform/local_notifications.hpp"

namespace platform {

// Our stand-in for the local notification service. What it schedules lives in a file among the
// data files, so a later run sees what an earlier one left, and it changes on the disk together
// with the reminders' save file; the fire time against the local clock decides between scheduled
// and delivered.
class FileLocalNotifications : public LocalNotifications {
public:
    struct Entry {
        int id = 0;
        std::string channel;
        LocalNotification notification;
    };

    FileLocalNotifications(const LocalClock& clock, DataFiles& files);

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const LocalNotification& notification, const std::string& channelId) override;
    NotificationStatus Status(int id) const override;
    void Cancel(int id) override;
    void CancelAllDisplayed() override;
    void CancelAllScheduled() override;
    bool OpenedFromNotification() const override { return openedFromNotification; }

    bool openedFromNotification = false;  // --opened-from-reminder
    bool unavailable = false;             // --notifications-unavailable: every status reads so

    // Notifications not cleared (cancelled, or taken off the tray), in the order sent; channels by id.
    std::vector<Entry> Pending() const;
    const std::map<std::string, NotificationChannel>& Channels() const { return channels_; }
    // How many notifications it keeps in memory.
    std::size_t Kept() const { return entries_.size(); }
    // One line each: id, channel, title, text, fire time (local), large icon, status.
    std::string Listing() const;

    static constexpr const char* kFileName = "local-notifications.xml";

private:
    NotificationStatus LiveStatus(const Entry& entry) const;
    void Load();
    void Save() const;

    const LocalClock& clock_;
    DataFiles& files_;
    int lastId_ = 0;
    std::map<std::string, NotificationChannel> channels_;
    std::vector<Entry> entries_;
};

}  // namespace platform
