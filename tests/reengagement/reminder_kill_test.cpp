#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/data_files.hpp"
#include "platform/file_local_notifications.hpp"
#include "platform/file_save_package.hpp"
#include "platform/services.hpp"
#include "platform/store_test_support.hpp"
#include "reengagement/daily_challenge_tracker.hpp"
#include "support/game_on_file.hpp"

namespace corvain::testing {
namespace {

// Hands every call to the game's own service and stops the process, as a kill would, right after
// the service has taken the `killAfter`-th notification.
class KilledAfterSends : public platform::LocalNotifications {
public:
    KilledAfterSends(platform::LocalNotifications& inner, int killAfter) : inner_(inner), left_(killAfter) {}
    void RegisterChannel(const platform::NotificationChannel& c) override { inner_.RegisterChannel(c); }
    int Send(const platform::LocalNotification& n, const std::string& channel) override {
        const int id = inner_.Send(n, channel);
        if (--left_ == 0) std::_Exit(0);
        return id;
    }
    platform::NotificationStatus Status(int id) const override { return inner_.Status(id); }
    void Cancel(int id) override { inner_.Cancel(id); }
    void CancelAllDisplayed() override { inner_.CancelAllDisplayed(); }
    void CancelAllScheduled() override { inner_.CancelAllScheduled(); }
    bool OpenedFromNotification() const override { return inner_.OpenedFromNotification(); }

private:
    platform::LocalNotifications& inner_;
    int left_;
};

// The reminders as a start finds them in `folder`: the notifications scheduled on the reminders'
// channel, and the identifiers the save file's records name.
struct Reminders {
    std::vector<int> scheduled;
    std::set<int> named;

    std::vector<int> Orphans() const {
        std::vector<int> orphans;
        for (int id : scheduled)
            if (!named.contains(id)) orphans.push_back(id);
        return orphans;
    }
};

Reminders InFolder(const std::string& folder) {
    platform::LocalClock clock(nullptr);
    platform::DataFiles files(folder, platform::DataFiles::Access::ReadOnly);
    Reminders r;
    for (const auto& e : platform::FileLocalNotifications(clock, files).Pending())
        if (e.channel == "channel_id") r.scheduled.push_back(e.id);
    platform::SaveFilePackage::Entries entries;
    platform::FileSavePackage(files).Load("NotificationData", entries);
    for (const auto& [key, xml] : entries)
        if (auto record = DailyChallengeTracker::FromXml(xml); record && record->notificationId != 0)
            r.named.insert(record->notificationId);
    return r;
}

void VisitMainMenu(OnFile& run) {
    run.game->World().LoadScene("MainMenu");
    run.Frames(2);
}

struct Moment {
    const char* name;
    bool visitedBefore;  // the killed visit re-plans reminders an earlier visit scheduled
    int killAfterSends;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class ReminderPlanKilled : public ::testing::TestWithParam<Moment> {
protected:
    store_test::TempFolder folder_;
};

// However a visit's re-planning is cut short, every scheduled reminder is one a record names, so
// the next visit cancels it; and the next visit leaves exactly the four reminders.
TEST_P(ReminderPlanKilled, LeavesNoReminderThatNoRecordNames) {
    const Moment& m = GetParam();
    const std::string path = folder_.Path();
    if (m.visitedBefore) {
        OnFile first(path);
        VisitMainMenu(first);
        first.game->Quit();
    }
    EXPECT_EXIT(
        {
            OnFile run(path);
            KilledAfterSends killing(run.game->Notifications(), m.killAfterSends);
            platform::Services::SetNotifications(&killing);
            VisitMainMenu(run);
            std::_Exit(1);  // the kill did not come
        },
        ::testing::ExitedWithCode(0), "");

    const Reminders left = InFolder(path);
    EXPECT_TRUE(left.Orphans().empty()) << left.Orphans().size() << " of " << left.scheduled.size()
                                        << " scheduled reminders are named by no record";
    EXPECT_LE(left.scheduled.size(), 4u);

    OnFile next(path);
    VisitMainMenu(next);
    next.game->Quit();
    const Reminders after = InFolder(path);
    EXPECT_EQ(after.scheduled.size(), 4u);
    EXPECT_TRUE(after.Orphans().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ReminderPlanKilled,
                         ::testing::Values(Moment{"first_visit_after_the_first_send", false, 1},
                                           Moment{"first_visit_after_the_third_send", false, 3},
                                           Moment{"first_visit_after_the_last_send", false, 8},
                                           Moment{"later_visit_after_the_first_send", true, 1},
                                           Moment{"later_visit_after_the_last_send", true, 4}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace corvain::testing
