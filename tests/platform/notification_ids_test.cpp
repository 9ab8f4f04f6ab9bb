#include <gtest/gtest.h>

#include <string>

#include "platform/data_files.hpp"
#include "platform/file_local_notifications.hpp"
#include "platform/file_notification_helper.hpp"
#include "platform/store_test_support.hpp"

namespace platform {
namespace {

struct Stored {
    const char* name;
    bool helper;         // the helper's file, else the local service's
    const char* lastId;  // as the file says
    int held;            // the id of the one notification the file holds
    int next;            // the id the next notification gets
};

// Whatever counter a file holds, the next notification gets a fresh positive id: at the top of
// the range (or below 1) the lowest one not in use, so the counter never overflows.
TEST(NotificationIds, NeverOverflowAndNeverRepeatOneInUse) {
    const Stored rows[] = {
        {"local, counting on", false, "41", 41, 42},
        {"local, at the top", false, "2147483647", 1, 2},
        {"local, past the top", false, "99999999999", 3, 1},
        {"local, below one", false, "-7", -5, 1},
        {"helper, at the top", true, "2147483647", 2147483647, 1},
        {"helper, below one", true, "-2147483648", -1, 1},
    };
    LocalClock clock([] { return 0.0; });
    clock.SetLocal(*LocalClock::Parse("2027-03-10 10:00:00"));
    for (const Stored& row : rows) {
        store_test::TempFolder folder;
        const std::string held = std::to_string(row.held);
        if (row.helper)
            store_test::WriteFile(folder / FileNotificationHelper::kFileName,
                                  std::string("<helperNotifications lastId=\"") + row.lastId +
                                      "\"><notification id=\"" + held +
                                      "\" due=\"0\"/></helperNotifications>");
        else
            store_test::WriteFile(folder / FileLocalNotifications::kFileName,
                                  std::string("<notifications lastId=\"") + row.lastId +
                                      "\"><notification id=\"" + held +
                                      "\" channel=\"channel_id\" fireTime=\"0\"/></notifications>");
        DataFiles files(folder.Path());
        int next = 0;
        if (row.helper) {
            FileNotificationHelper helper(clock, files);
            next = helper.ScheduleNotification("t", "m", 60, {}, "notify", 0, false);
        } else {
            FileLocalNotifications local(clock, files);
            LocalNotification n;
            n.fireTime = clock.NowUtc() + kTicksPerSecond;
            next = local.Send(n, "channel_id");
        }
        EXPECT_EQ(next, row.next) << row.name;
    }
}

}  // namespace
}  // namespace platform
