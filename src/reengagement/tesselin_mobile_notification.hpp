#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/slot.hpp"
#include "platform/save_file_package.hpp"
#include "reengagement/daily_challenge_tracker.hpp"

namespace commonFunctionality {

// The four dated reminders (tomorrow, in three days, in a week, in fifteen days). Each creation
// of the hosting screen object pushes every reminder forward to its time counted from that day;
// the identifiers live in the save file "NotificationData".
class TesselinMobileNotification : public engine::Component {
public:
    using Tracker = corvain::DailyChallengeTracker;

    // The save-file package's handle: what one file operation loaded or will write.
    struct SaveFileHandle {
        std::string name;
        platform::SaveFilePackage::Entries entries;
    };

    static engine::Slot<TesselinMobileNotification> Instance;
    static constexpr const char* dataKey = "NotificationData";
    static constexpr const char* threeDaysNotificationKey = "3 days Notification";
    static constexpr const char* fifteenDaysNotificationKey = "15 days Notification";
    static constexpr const char* dailyNotificationKey = "daily Notification";
    static constexpr const char* weeklyNotificationKey = "weekly Notification";

    std::string dailyNotificationTitle = "A new case is waiting";
    std::string weeklyNotificationTitle = "Detective, you are missed";
    std::string threeDaysNotificationTitle = "The case files are piling up";
    std::string fifteenDaysNotificationTitle = "Corvain needs a partner";
    std::string dailyNotificationMessage = "Your next mystery is ready. Can you spot the clue?";
    std::string weeklyNotificationMessage = "A week without a solved case! Come back and crack one today.";
    std::string threeDaysNotificationMessage = "Three days, three new suspects. Open your next case.";
    std::string fifteenDaysNotificationMessage = "The town is full of unsolved cases. Come back and help.";

    SaveFileHandle database;
    Tracker weeklyNotificationData, dailyNotificationData, threeDaysNotificationData,
        fiftenDaysNotificationData;

    void InitializeData();
    void setDailyNotification();
    void setWeeklyNotification();
    void setThreeDaysNotification();
    void setFifteenDaysNotification();
    void dailyResheduled();
    void weeklyResheduled();
    void threeDaysResheduled();
    void fifteenDaysResheduled();
    void save();
    void updateData();
    void deleteData();
    void testNotification();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct Reminder {
        Tracker TesselinMobileNotification::*record;
        int days, hours;
        std::string TesselinMobileNotification::*title;
        std::string TesselinMobileNotification::*message;
        const char* firstLargeIcon;  // the icon of a send while not marked scheduled
    };
    static const Reminder kDaily, kWeekly, kThreeDays, kFifteenDays;

    void Schedule(const Reminder& r);
    void Reschedule(const Reminder& r, const char* largeIcon);
    void Send(const Reminder& r, const char* largeIcon);
    void AddEntries();
    void ReadEntries();
};

}  // namespace commonFunctionality
