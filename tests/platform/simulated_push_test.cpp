/*
 * Checks simulated push messages and locally scheduled notifications. Messages enter as JSON,
 * either straight through the parser or as files in an inbox folder, and reach subscribers of
 * messageReceived. Inbox reads and task callbacks may finish on another thread, so the tests call
 * WaitIdle or Stop before they judge the results. Notifications are scheduled through one set of
 * data files, committed, and read back through a new one over the same folder, which stands for a
 * restart.
 */
#include "platform/simulated_push.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/data_files.hpp"
#include "platform/file_notification_helper.hpp"
#include "platform/store_test_support.hpp"

namespace platform {
namespace {

using Data = std::vector<std::pair<std::string, std::string>>;

TEST(PushMessageFile, EveryPartIsOptionalAndTheDataKeepsItsOrder) {
    // The title is compared only when a notification is present, so rows without one leave it
    // empty.
    struct Row {
        const char* json;
        bool hasNotification;
        std::string title, from;
        std::optional<std::string> link;
        Data data;
    };
    // The data keys are deliberately out of alphabetical order: a parser that collected them in a
    // sorted map would return alpha first and fail.
    const Row table[] = {
        {R"({})", false, "", "", std::nullopt, {}},
        {R"({"notification": {"title": "New cases", "body": "Five more"}, "from": "/topics/TestTopic"})",
         true,
         "New cases",
         "/topics/TestTopic",
         std::nullopt,
         {}},
        {R"({"notification": {"body": "no title"}, "link": "https://example.org/x"})",
         true,
         "",
         "",
         "https://example.org/x",
         {}},
        {R"({"data": {"zeta": "1", "update": "yes", "alpha": ""}})",
         false,
         "",
         "",
         std::nullopt,
         {{"zeta", "1"}, {"update", "yes"}, {"alpha", ""}}},
    };
    for (const Row& row : table) {
        std::string error;
        auto message = SimulatedPush::ParseMessage(row.json, error);
        ASSERT_TRUE(message) << row.json << ": " << error;
        EXPECT_EQ(message->notification.has_value(), row.hasNotification) << row.json;
        if (message->notification) {
            EXPECT_EQ(message->notification->title, row.title);
        }
        EXPECT_EQ(message->from, row.from);
        EXPECT_EQ(message->link, row.link);
        EXPECT_EQ(message->data, row.data) << row.json;
    }
    // In turn: a top level that is no object, a data value that is no string, a notification that
    // is no object, a sender that is no string, and text cut short. Each must give no message and
    // a reason.
    for (const char* bad :
         {"[1]", "{\"data\": {\"n\": 1}}", "{\"notification\": \"x\"}", "{\"from\": 3}", "{"}) {
        std::string error;
        EXPECT_FALSE(SimulatedPush::ParseMessage(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(PushInbox, AFileIsReadOnceThenRemovedAndABadOneIsNotDelivered) {
    store_test::TempFolder temp;
    const std::string inbox = temp / "inbox";
    std::filesystem::create_directories(inbox);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the inbox is read.
    std::ofstream(inbox + "/1.json") << R"({"data": {"update": "1"}})";
    std::ofstream(inbox + "/2.json") << "not json";
    std::ofstream(inbox + "/note.txt") << "left alone";

    SimulatedPush push;
    std::vector<PushMessage> received;
    engine::Subscription s =
        push.messageReceived.Subscribe([&](const PushMessage& m) { received.push_back(m); });
    push.ReadInbox(inbox);
    push.WaitIdle();
    // The second pass over the same folder would deliver the message again if the first had left
    // its file in place.
    push.ReadInbox(inbox);
    push.WaitIdle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].data, (Data{{"update", "1"}}));
    EXPECT_FALSE(std::filesystem::exists(inbox + "/1.json"));
    // The unreadable file is removed as well, so it does not come up again on each pass.
    EXPECT_FALSE(std::filesystem::exists(inbox + "/2.json"));
    EXPECT_TRUE(std::filesystem::exists(inbox + "/note.txt"));
}

// The watcher leaves the files alone until the check has found the services available, so a
// message dropped before start-up is heard by the handler start-up attaches.
TEST(PushInbox, TheWatcherWaitsForMessagingToBeUp) {
    store_test::TempFolder temp;
    const std::string inbox = temp / "inbox";
    std::filesystem::create_directories(inbox);
    std::ofstream(inbox + "/early.json") << R"({"from": "early"})";
    SimulatedPush push;
    // Atomic because the handler can run on the watcher's thread while this one polls the count.
    std::atomic<int> heard{0};
    engine::Subscription s = push.messageReceived.Subscribe([&](const PushMessage&) { ++heard; });
    push.WatchInbox(inbox, 0.005);
    // Gives the watcher time to take the file too early; finding it still there shows that it held
    // back.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(std::filesystem::exists(inbox + "/early.json"));
    push.CheckAndFixDependenciesAsync([](DependencyStatus) {});
    // Ends as soon as the message is heard, and gives up after 2000 waits of 5 ms, about ten
    // seconds.
    for (int i = 0; i < 2000 && heard.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above waits for the handler and not for the file's removal, so the service is
    // stopped before both are checked.
    push.Stop();
    EXPECT_EQ(heard.load(), 1);
    EXPECT_FALSE(std::filesystem::exists(inbox + "/early.json"));
}

TEST(PushTasks, CompleteOffTheCallersThreadWithTheOutcomeSet) {
    SimulatedPush push;
    // The outcome is set before the call, and the task then reports it instead of a success.
    push.SetSubscribeOutcome(TaskOutcome::Faulted({{"InvalidArgument", "bad topic"}}));
    std::thread::id caller = std::this_thread::get_id(), ran;
    TaskOutcome outcome;
    push.SubscribeAsync("TestTopic", [&](const TaskOutcome& o) {
        ran = std::this_thread::get_id();
        outcome = o;
    });
    // The callback writes to locals by reference, so it must have finished before they are read,
    // and before they go out of scope.
    push.WaitIdle();
    EXPECT_NE(ran, caller);
    EXPECT_EQ(outcome.state, TaskOutcome::State::Faulted);
    // A faulted subscription must not be recorded as the current topic.
    EXPECT_FALSE(push.SubscribedTopic());
}

TEST(HelperNotifications, OutliveTheRunAndAnOpeningTakesTheEarliestWithItsData) {
    store_test::TempFolder temp;
    LocalClock clock([] { return 0.0; });
    // Pins the local time so that the due dates below can be checked to the second.
    clock.SetLocal(*LocalClock::Parse("2027-03-10 10:00:00"));
    {
        DataFiles files(temp.Path());
        FileNotificationHelper helper(clock, files);
        // The later one, three days off, is scheduled first, so taking the first in the list would
        // pick the wrong one when the app is opened.
        helper.ScheduleNotification("Detective Corvain", "later", 3 * 86400, {0, 0.6f, 1, 1}, "points", 0,
                                    false);
        helper.ScheduleNotification("Detective Corvain", "sooner", 86400, {0, 0.6f, 1, 1}, "points", 7, true);
        // Writes the schedule out before this scope ends and the next helper reads the folder.
        files.Commit();
    }
    DataFiles files(temp.Path());
    FileNotificationHelper helper(clock, files);
    ASSERT_EQ(helper.Scheduled().size(), 2u);
    // The list keeps the order of scheduling, not of due time, so the sooner one is second.
    const auto& sooner = helper.Scheduled()[1];
    EXPECT_EQ(sooner.message, "sooner");
    EXPECT_EQ(sooner.delaySeconds, 86400);
    // 86400 seconds after 10:00 on the 10th is 10:00 on the 11th.
    EXPECT_EQ(LocalClock::Format(LocalClock::ToLocal(sooner.due)), "2027-03-11 10:00:00");
    EXPECT_EQ(sooner.color, (IconColor{0, 0.6f, 1, 1}));
    EXPECT_EQ(sooner.smallIcon, 7);
    EXPECT_TRUE(sooner.silent);

    // Notifications that are merely scheduled do not count as the last one; it takes an opening to
    // set it.
    EXPECT_FALSE(helper.GetLastNotification());
    // Both entries carry "points". The one due first is matched and leaves the schedule, and the
    // other stays.
    helper.OpenFrom("points");
    ASSERT_TRUE(helper.GetLastNotification());
    EXPECT_EQ(helper.GetLastNotification()->id, sooner.id);
    ASSERT_EQ(helper.Scheduled().size(), 1u);
    EXPECT_EQ(helper.Scheduled()[0].message, "later");
    // An opening without a scheduled match still reports the callback data, under an id of its own.
    helper.OpenFrom("notify");
    EXPECT_EQ(helper.GetLastNotification()->callbackData, "notify");
    EXPECT_GT(helper.GetLastNotification()->id, 2);

    helper.CancelAllNotifications();
    files.Commit();
    // Reads the folder afresh, so the empty list shows that the cancelling was saved and not just
    // held in memory.
    DataFiles again(temp.Path());
    EXPECT_TRUE(FileNotificationHelper(clock, again).Scheduled().empty());
}

}  // namespace
}  // namespace platform
