/*
 * Keeps four reminder notifications scheduled ahead of the last start. OnCreate loads their
 * records from a save file, or writes fresh ones; OnStart then runs Schedule for each, which
 * replaces a waiting reminder with a new one counted from today. Send posts the notification,
 * notes its id in the record and calls save, which writes all four records and reads them back.
 * The trackers hold the state between calls, while database is only a buffer for loading and
 * saving.
 */
#include "reengagement/tesselin_mobile_notification.hpp"

#include "engine/log.hpp"
#include "platform/services.hpp"
#include "reengagement/mobile_notification.hpp"

namespace commonFunctionality {

using corvain::MobileNotification;
using platform::NotificationStatus;
using platform::Services;

engine::Slot<TesselinMobileNotification> TesselinMobileNotification::Instance;

namespace {
constexpr const char* kChannelId = "channel_id";
constexpr const char* kLargeIcon = "icon_large";
}  // namespace

// The member pointers let one Schedule serve all four reminders. Here 1 and 9 reach DayPlus as
// days and hours, and the last value is the icon for the first send alone.
const TesselinMobileNotification::Reminder TesselinMobileNotification::kDaily{
    &TesselinMobileNotification::dailyNotificationData,
    1,
    9,
    &TesselinMobileNotification::dailyNotificationTitle,
    &TesselinMobileNotification::dailyNotificationMessage,
    kLargeIcon};
const TesselinMobileNotification::Reminder TesselinMobileNotification::kWeekly{
    &TesselinMobileNotification::weeklyNotificationData,
    7,
    20,
    &TesselinMobileNotification::weeklyNotificationTitle,
    &TesselinMobileNotification::weeklyNotificationMessage,
    "icon_Large"};
const TesselinMobileNotification::Reminder TesselinMobileNotification::kThreeDays{
    &TesselinMobileNotification::threeDaysNotificationData,
    3,
    14,
    &TesselinMobileNotification::threeDaysNotificationTitle,
    &TesselinMobileNotification::threeDaysNotificationMessage,
    kLargeIcon};
const TesselinMobileNotification::Reminder TesselinMobileNotification::kFifteenDays{
    &TesselinMobileNotification::fiftenDaysNotificationData,
    15,
    18,
    &TesselinMobileNotification::fifteenDaysNotificationTitle,
    &TesselinMobileNotification::fifteenDaysNotificationMessage,
    kLargeIcon};

void TesselinMobileNotification::OnCreate() {
    if (!Instance) Instance = this;
    InitializeData();
}

void TesselinMobileNotification::OnStart() {
    setDailyNotification();
    setWeeklyNotification();
    setThreeDaysNotification();
    setFifteenDaysNotification();
    if (Services::Notifications().OpenedFromNotification())
        engine::Log::Info("App was opened with notification");
}

void TesselinMobileNotification::InitializeData() {
    database = {dataKey, {}};
    platform::SaveFilePackage& files = Services::SaveFiles();
    if (files.Load(dataKey, database.entries)) {
        ReadEntries();
        database.entries.clear();
        return;
    }
    // A damaged file is kept for a look later rather than overwritten.
    if (files.Exists(dataKey)) files.SetAside(dataKey);
    weeklyNotificationData = dailyNotificationData = threeDaysNotificationData =
        fiftenDaysNotificationData = {};
    AddEntries();
    files.Write(dataKey, database.entries);
}

void TesselinMobileNotification::AddEntries() {
    database.entries[dailyNotificationKey] = dailyNotificationData.ToXml();
    database.entries[weeklyNotificationKey] = weeklyNotificationData.ToXml();
    database.entries[threeDaysNotificationKey] = threeDaysNotificationData.ToXml();
    database.entries[fifteenDaysNotificationKey] = fiftenDaysNotificationData.ToXml();
}

void TesselinMobileNotification::ReadEntries() {
    auto read = [&](const char* key, Tracker& record) {
        auto it = database.entries.find(key);
        if (it == database.entries.end()) return;
        // A missing or unreadable entry leaves its record as it was: the default on the first
        // load, the value in memory after a save.
        if (auto tracker = Tracker::FromXml(it->second)) record = *tracker;
    };
    read(weeklyNotificationKey, weeklyNotificationData);
    read(dailyNotificationKey, dailyNotificationData);
    read(threeDaysNotificationKey, threeDaysNotificationData);
    read(fifteenDaysNotificationKey, fiftenDaysNotificationData);
}

void TesselinMobileNotification::setDailyNotification() { Schedule(kDaily); }
void TesselinMobileNotification::setWeeklyNotification() { Schedule(kWeekly); }
void TesselinMobileNotification::setThreeDaysNotification() { Schedule(kThreeDays); }
void TesselinMobileNotification::setFifteenDaysNotification() { Schedule(kFifteenDays); }
// These four send only while the record's flag is clear, so calling one for a reminder already
// marked as scheduled does nothing.
void TesselinMobileNotification::dailyResheduled() { Reschedule(kDaily, kLargeIcon); }
void TesselinMobileNotification::weeklyResheduled() { Reschedule(kWeekly, kLargeIcon); }
void TesselinMobileNotification::threeDaysResheduled() { Reschedule(kThreeDays, kLargeIcon); }
void TesselinMobileNotification::fifteenDaysResheduled() { Reschedule(kFifteenDays, kLargeIcon); }

// Say the record holds id 7 and that one is still waiting: 7 is cancelled, the flag cleared, and
// Reschedule sends a new one dated from today, so starting the app pushes the reminder back.
void TesselinMobileNotification::Schedule(const Reminder& r) {
    Tracker& record = this->*r.record;
    // Gives the status query below an id to ask about; on a device that reports no status this is
    // the notification that stays.
    if (!record.isSheduled) Send(r, r.firstLargeIcon);
    platform::LocalNotifications& service = Services::Notifications();
    switch (service.Status(record.notificationId)) {
        case NotificationStatus::Scheduled:
            service.Cancel(record.notificationId);
            break;
        case NotificationStatus::Unknown:
        case NotificationStatus::Delivered:
            // Nothing is reported as waiting under this id, so what is already on display is
            // cleared instead; the call takes no id and is not limited to this reminder.
            service.CancelAllDisplayed();
            break;
        default:
            return;  // no status on this device: leave the first one where it is
    }
    // Reschedule returns early while the flag is set, so without this the cancelled reminder would
    // not be replaced.
    record.isSheduled = false;
    Reschedule(r, kLargeIcon);
}

void TesselinMobileNotification::Reschedule(const Reminder& r, const char* largeIcon) {
    if ((this->*r.record).isSheduled) return;
    Send(r, largeIcon);
}

void TesselinMobileNotification::Send(const Reminder& r, const char* largeIcon) {
    Tracker& record = this->*r.record;
    record.isSheduled = true;
    // Android 8 and later show nothing posted to an unregistered channel, so the channel is
    // registered before every send.
    MobileNotification::CreateAndroidNotificationChannel(
        kChannelId, "Default Channel", MobileNotification::kImportanceDefault, "Generic notifications");
    const platform::LocalDateTime today = Services::Clock().NowLocal();
    // The date is worked out in local time and converted afterwards, so the days and hours count
    // on the local clock.
    platform::LocalNotification n = MobileNotification::CreateAndroidNotification(
        this->*r.title, this->*r.message,
        platform::LocalClock::FromLocal(platform::LocalClock::DayPlus(today, r.days, r.hours)));
    n.largeIcon = largeIcon;
    record.notificationId = Services::Notifications().Send(n, kChannelId);
    // Runs after the flag and id are set, because saving also reads the records back from the
    // file.
    save();
}

void TesselinMobileNotification::save() {
    database = {dataKey, {}};
    AddEntries();
    Services::SaveFiles().Write(dataKey, database.entries);
    updateData();
}

void TesselinMobileNotification::updateData() {
    database = {dataKey, {}};
    if (!Services::SaveFiles().Load(dataKey, database.entries)) {
        engine::Log::Error("Error While Retriving Data");
        return;
    }
    ReadEntries();
    database.entries.clear();
}

void TesselinMobileNotification::deleteData() {
    // Only the file goes; the records stay in memory, and the next save writes them out again.
    if (Services::SaveFiles().Exists(dataKey)) Services::SaveFiles().Delete(dataKey);
}

void TesselinMobileNotification::testNotification() {
    MobileNotification::CreateAndroidNotificationChannel(
        "channel_id_test", "Default Channel", MobileNotification::kImportanceHigh, "Generic notifications");
    platform::LocalNotifications& service = Services::Notifications();
    const platform::Ticks fire = Services::Clock().NowUtc() + 5 * platform::kTicksPerSecond;
    auto test = MobileNotification::CreateAndroidNotification("Test", "This is test message", fire);
    int id = service.Send(test, "channel_id_test");
    // When the test is reported as scheduled, the scheduled notifications are cancelled and the
    // test is sent once more with the same fire time, five seconds after the call.
    if (service.Status(id) == NotificationStatus::Scheduled) {
        service.CancelAllScheduled();
        service.Send(test, "channel_id_test");
    }
}

}  // namespace commonFunctionality
