/*
 * Runs the reminder scheduler against a clock the tests control and checks what it sends, what
 * stays pending and what it saves. A test sets the local time, makes one or more visits and may
 * advance the clock between them. A visit creates the scheduler's host, runs one frame and
 * destroys the host, so only pending notifications and saved records link it to the next. The
 * recording service replaces the game's own throughout a test, and it supplies both the send
 * history and the pending list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_save_package.hpp"
#include "platform/services.hpp"
#include "reengagement/tesselin_mobile_notification.hpp"
#include "reengagement/zone.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

using commonFunctionality::TesselinMobileNotification;
using platform::LocalClock;
using platform::NotificationStatus;

// Records every send, so the notifications that were replaced within one visit are seen too.
class RecordingNotifications : public platform::FileLocalNotifications {
public:
    using FileLocalNotifications::FileLocalNotifications;
    int Send(const platform::LocalNotification& n, const std::string& channel) override {
        sent.push_back(n);
        return FileLocalNotifications::Send(n, channel);
    }
    std::vector<platform::LocalNotification> sent;
};

class ReminderSchedulerTest : public GameFixture {
protected:
    // The base set-up must run first, because the recorder is built on the clock and files of the
    // game it creates.
    void SetUp() override {
        GameFixture::SetUp();
        notifications = std::make_unique<RecordingNotifications>(game->Clock(), game->Files());
        platform::Services::SetNotifications(notifications.get());
    }
    void TearDown() override {
        // The global service goes back to the game's own while the game still exists; otherwise it
        // would keep pointing at the recorder, which dies with the fixture.
        platform::Services::SetNotifications(&game->Notifications());
        GameFixture::TearDown();
    }

    // The parse result is dereferenced unchecked, so the text must have the form "2027-03-10
    // 10:15:00". It is read as local time in the fixture's zone.
    void SetNow(const char* text) { game->Clock().SetLocal(*LocalClock::Parse(text)); }
    // One visit of the hosting screen: the scheduler is created and started, then the screen goes.
    // Returns the daily record as the visit left it in memory.
    DailyChallengeTracker Visit() {
        engine::Object* host = world().CreateObject("ReminderScheduler");
        auto* scheduler = host->AddComponent<TesselinMobileNotification>();
        Frames(1);
        // Copied before the host is destroyed, since the component goes with it.
        DailyChallengeTracker daily = scheduler->dailyNotificationData;
        world().DestroyNow(host);
        return daily;
    }
    // Keeps the service's own order, which the tests rely on: daily, weekly, three days, fifteen
    // days. Times are turned back into local time, so expected values read as wall-clock times.
    std::vector<std::string> PendingTimes() const {
        std::vector<std::string> times;
        for (auto& e : notifications->Pending())
            times.push_back(LocalClock::Format(LocalClock::ToLocal(e.notification.fireTime)));
        return times;
    }
    platform::SaveFilePackage::Entries SavedEntries() {
        platform::SaveFilePackage::Entries entries;
        EXPECT_TRUE(game->SaveFiles().Load("NotificationData", entries));
        return entries;
    }

    // Local fire times depend on the process's zone, so it is fixed here. The dates expected below
    // end on 26 March 2027, before Berlin's clocks go forward on the 28th.
    ScopedZone zone{"Europe/Berlin"};
    std::unique_ptr<RecordingNotifications> notifications;
};

TEST_F(ReminderSchedulerTest, FirstStartWritesZeroRecordsThenLeavesOnePendingReminderEach) {
    SetNow("2027-03-10 10:15:00");
    Visit();
    // Daily, weekly, three days, fifteen days: each sent once while unscheduled, then replaced.
    EXPECT_EQ(PendingTimes(), (std::vector<std::string>{"2027-03-11 09:00:00", "2027-03-17 20:00:00",
                                                        "2027-03-13 14:00:00", "2027-03-25 18:00:00"}));
    // Two sends for each of four reminders, in pairs: indexes 0 and 1 are the daily one, 2 and 3
    // the weekly one. The weekly pair differs in its icon's spelling, which shows which of the two
    // sends made a notification.
    ASSERT_EQ(notifications->sent.size(), 8u);
    EXPECT_EQ(notifications->sent[2].largeIcon, "icon_Large");
    EXPECT_EQ(notifications->sent[3].largeIcon, "icon_large");
    for (auto& n : notifications->sent) EXPECT_EQ(n.title.empty(), false);

    auto entries = SavedEntries();
    ASSERT_EQ(entries.size(), 4u);
    const auto pending = notifications->Pending();
    const char* keys[] = {"daily Notification", "weekly Notification", "3 days Notification",
                          "15 days Notification"};
    for (int i = 0; i < 4; ++i) {
        auto record = DailyChallengeTracker::FromXml(entries[keys[i]]);
        ASSERT_TRUE(record) << keys[i];
        EXPECT_TRUE(record->isSheduled);
        // Records are matched with pending notifications by position, so `keys` must follow the
        // scheduling order. The identifier has to be that of the replacement, not of the first
        // send.
        EXPECT_EQ(record->notificationId, pending[i].id);
        // The due date stays at its zero value even with a reminder pending, so it can't tell when
        // the reminder fires.
        EXPECT_EQ(record->dueDate, "0001-01-01T00:00:00");
    }
    EXPECT_EQ(notifications->Channels().at("channel_id").importance, 3);
    EXPECT_EQ(notifications->Channels().at("channel_id").description, "Generic notifications");
}

TEST_F(ReminderSchedulerTest, EveryVisitPushesEachReminderForwardFromThatDay) {
    SetNow("2027-03-10 23:59:00");
    Visit();
    EXPECT_EQ(PendingTimes()[0], "2027-03-11 09:00:00");  // about nine hours away
    game->Clock().Advance(120);                           // 00:01 on the next day
    Visit();
    // All four are counted from 11 March: plus 1, 7, 3 and 15 days gives the 12th, 18th, 14th and
    // 26th. The reminder due at 09:00 that same morning is gone without having fired.
    EXPECT_EQ(PendingTimes(), (std::vector<std::string>{"2027-03-12 09:00:00", "2027-03-18 20:00:00",
                                                        "2027-03-14 14:00:00", "2027-03-26 18:00:00"}));
    // The second visit replaced by rescheduling only: the weekly icon is the plain one.
    for (std::size_t i = 8; i < notifications->sent.size(); ++i)
        EXPECT_EQ(notifications->sent[i].largeIcon, "icon_large");
}

TEST_F(ReminderSchedulerTest, ADeliveredReminderClearsTheTrayAndIsScheduledAgain) {
    SetNow("2027-03-10 10:00:00");
    Visit();
    // Taken before the second visit, after which the first pending entry is a different
    // notification.
    const int daily = notifications->Pending()[0].id;
    // The clock now reads 12 March 10:00. The daily reminder was due on the 11th at 09:00; the
    // next one, the three-day reminder, is due on the 13th at 14:00.
    game->Clock().Advance(2 * 86400);  // the daily one has fired, the others not yet
    EXPECT_EQ(notifications->Status(daily), NotificationStatus::Delivered);
    Visit();
    EXPECT_EQ(notifications->Status(daily), NotificationStatus::Unknown);
    EXPECT_EQ(PendingTimes()[0], "2027-03-13 09:00:00");
    EXPECT_EQ(notifications->Pending().size(), 4u);
}

TEST_F(ReminderSchedulerTest, ADeviceWithoutStatusKeepsTheFirstStartsReminders) {
    SetNow("2027-03-10 10:00:00");
    notifications->unavailable = true;
    Visit();
    game->Clock().Advance(86400);
    Visit();
    // Sent once each at the first start and never moved; the weekly keeps its first icon.
    EXPECT_EQ(notifications->sent.size(), 4u);
    // The second visit comes on 11 March at 10:00, an hour past the daily reminder's time, yet the
    // list is still the one the first visit made.
    EXPECT_EQ(PendingTimes(), (std::vector<std::string>{"2027-03-11 09:00:00", "2027-03-17 20:00:00",
                                                        "2027-03-13 14:00:00", "2027-03-25 18:00:00"}));
    EXPECT_EQ(notifications->sent[1].largeIcon, "icon_Large");
}

TEST_F(ReminderSchedulerTest, ASaveThatCannotBeReadBackKeepsTheRecordsInMemory) {
    class Unreadable : public platform::FileSavePackage {
    public:
        using FileSavePackage::FileSavePackage;
        // Only reading fails; writes still go through the base class to the game's files.
        bool Load(const std::string&, Entries&) const override { return false; }
    } files{game->Files()};
    platform::Services::SetSaveFiles(&files);
    SetNow("2027-03-10 10:00:00");
    DailyChallengeTracker daily = Visit();
    // `files` is local to this test, so the global pointer must leave it before the test ends.
    platform::Services::SetSaveFiles(&game->SaveFiles());
    EXPECT_GE(CountLogged("Error While Retriving Data"), 8);
    EXPECT_TRUE(daily.isSheduled);
    // The record is checked in the copy the visit returned, as it can't be read back through the
    // save package.
    EXPECT_EQ(daily.notificationId, notifications->Pending()[0].id);
}

TEST_F(ReminderSchedulerTest, AnUnreadableSaveFileIsMovedAsideAndTheSchedulerStartsAfresh) {
    // The process id in the name keeps test processes running at once out of each other's folder,
    // and clearing it first removes what an earlier run with the same id may have left.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("corvain-reminders-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "NotificationData.dat") << "not a save file"; }
    platform::DataFiles data(folder.string());
    platform::FileSavePackage files(data);
    platform::Services::SetSaveFiles(&files);
    SetNow("2027-03-10 10:00:00");
    Visit();
    platform::Services::SetSaveFiles(&game->SaveFiles());

    int aside = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("NotificationData.dat.corrupt-")) {
            ++aside;
            EXPECT_TRUE(Logged("moved aside to " + entry.path().string()));
        }
    // One file aside and one log line: the fresh file written afterwards must not be taken for a
    // damaged one on later loads.
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(CountLogged((folder / "NotificationData.dat").string() + " is unreadable"), 1);
    // Writes are only staged until the commit. Reading through a second `DataFiles` then shows
    // that the four records reached the disk.
    ASSERT_TRUE(data.Commit());
    platform::DataFiles reread(folder.string());
    platform::SaveFilePackage::Entries entries;
    EXPECT_TRUE(platform::FileSavePackage(reread).Load("NotificationData", entries));
    EXPECT_EQ(entries.size(), 4u);
    EXPECT_EQ(notifications->Pending().size(), 4u);
    std::filesystem::remove_all(folder);
}

TEST_F(ReminderSchedulerTest, SaysWhenTheAppWasOpenedFromANotification) {
    SetNow("2027-03-10 10:00:00");
    Visit();
    EXPECT_FALSE(Logged("App was opened with notification"));
    notifications->openedFromNotification = true;
    Visit();
    // The count of one belongs to the second visit, as the first logged nothing with the flag
    // unset.
    EXPECT_EQ(CountLogged("App was opened with notification"), 1);
}

}  // namespace
}  // namespace corvain::testing
