/*
 * Checks what the analytics and messaging controller sends, logs and schedules, using file-backed
 * analytics, a simulated push service and a notification helper that the tests can read. Gameplay
 * calls become event records and log lines, while push messages and task results come in from the
 * other side and are looked at after Settle. Leaving for the background rebuilds the reminders
 * from the stored balance, and coming back through one records an event and may pay points into
 * that same balance a second later. Outcomes that start-up depends on have to be set before a
 * screen is opened.
 */
#include "analytics/firebase_controller.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "points/detective_points.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

using platform::AnalyticsParameter;
using platform::FileAnalytics;
using platform::TaskOutcome;
using Record = FileAnalytics::Record;

// A parameter as "name=value kind".
std::vector<std::string> Described(const Record& r) {
    // Keeps the parameters in the order they were sent, so comparing with a list checks order,
    // value and kind together, as in "level=203 integer".
    std::vector<std::string> out;
    for (const AnalyticsParameter& p : r.parameters)
        out.push_back(p.name + "=" + p.ValueText() + " " + p.Kind());
    return out;
}

class Analytics : public GameFixture {
protected:
    // The main menu: a screen with the run-long services and no gameplay of its own.
    void Start() {
        Open("MainMenu");
        // Lets the start-up work finish, so that its records and log lines are complete before a
        // test looks at them.
        game->Settle();
        ASSERT_TRUE(FirebaseController::instance);
    }
    FirebaseController& Controller() { return *FirebaseController::instance.Get(); }
    // The events recorded by `call`, in order.
    std::vector<Record> EventsOf(const std::function<void()>& call) {
        // Settling first puts earlier events before the mark, and settling again after the call
        // brings in the ones it caused. Only records past the old count are returned.
        game->Settle();
        const std::size_t before = game->Analytics().Records().size();
        call();
        game->Settle();
        // Held in one local container, so that both iterators of the returned range belong to the
        // same sequence.
        auto all = game->Analytics().Records();
        return {all.begin() + static_cast<long>(before), all.end()};
    }
    std::vector<std::string> Names(const std::vector<Record>& records) {
        std::vector<std::string> names;
        for (const Record& r : records) names.push_back(r.kind + " " + r.name);
        return names;
    }
};

TEST_F(Analytics, LevelUpSendsTheMilestoneEventOnlyForItsLevels) {
    Start();
    struct Row {
        int level;
        bool milestone;
    };
    // The rows sit around the edges of the rule: 0, -4 and 10 are milestones but 11 is not, 45 and
    // 60 are but 55 is not, and 90 is while 99, 100 and 251 are not.
    const Row table[] = {{7, true},   {15, true},  {60, true},   {11, false},  {49, false},
                         {55, false}, {99, false}, {100, false}, {251, false}, {0, true},
                         {-4, true},  {10, true},  {45, true},   {90, true}};
    for (const Row& row : table) {
        auto events = EventsOf([&] { Controller().AnalyticsLevelUp(row.level); });
        const std::string level = std::to_string(row.level);
        // An ASSERT, because the code below indexes the events and would read past the end if one
        // were missing. Level 7 must give level_up and then level_up_7; level 11 gives level_up
        // alone.
        ASSERT_EQ(events.size(), row.milestone ? 2u : 1u) << "level " << level;
        EXPECT_EQ(events[0].name, "level_up");
        EXPECT_EQ(Described(events[0]), (std::vector<std::string>{"level=" + level + " integer",
                                                                  "level_name=level_" + level + " string"}));
        if (!row.milestone) continue;
        EXPECT_EQ(events[1].name, "level_up_" + level);
        EXPECT_EQ(events[1].parameters[0].name, "level") << "the literal name, not the predefined one";
        EXPECT_EQ(Described(events[1]), (std::vector<std::string>{"level=" + level + " integer",
                                                                  "level_name=level_" + level + " string"}));
    }
}

// The whole catalogue: name, parameters with their kinds and order, and the log line.
TEST_F(Analytics, EveryOperationSendsItsEventAndWritesItsLine) {
    Start();
    struct Row {
        std::function<void(FirebaseController&)> call;
        const char* event;
        std::vector<std::string> parameters;
        const char* line;
    };
    // The numbered rows use levels 203 to 209, a different one in each, so a value carried over
    // from another row would show. The percent value is 0.4 held as a float and then widened to
    // double, which is why it prints as 0.4000000059604645. An empty language code still sends its
    // event.
    const Row table[] = {
        {[](auto& c) { c.AnalyticsLogin(); }, "login", {}, "Logging a login event."},
        {[](auto& c) { c.AnalyticsWrongAnswerEvent(203); },
         "Wrong_Answer",
         {"level=203 integer"},
         "Logging a Wrong Answer event."},
        {[](auto& c) { c.AnalyticsShowAnswerEvent(204); },
         "Show_Answer",
         {"level=204 integer"},
         "Logging a Show Answer event."},
        {[](auto& c) { c.AnalyticsLanguageChangeEvent("hi"); },
         "Language_Change",
         {"Language Change=hi string"},
         "Logging a Language Change event."},
        {[](auto& c) { c.AnalyticsLanguageChangeEvent(""); },
         "Language_Change",
         {"Language Change= string"},
         "Logging a Language Change event."},
        {[](auto& c) { c.HintNotificationClicked(); },
         "hint_notification_clicked",
         {"clicked=1 double"},
         "Logging a progress event."},
        {[](auto& c) { c.NotificationClicked(); },
         "notification_clicked",
         {"clicked=1 double"},
         "Logging a progress event."},
        {[](auto& c) { c.AnalyticsLevelHint(205); },
         "Hint_taken",
         {"level=205 integer"},
         "Logging a Hint taken event."},
        {[](auto& c) { c.AnalyticsLevelAnswer(206); },
         "Answer_taken",
         {"level=206 integer"},
         "Logging a level up event."},
        {[](auto& c) { c.AnalyticsRewardedAd(207); },
         "Rewarded_Ad",
         {"level=207 integer"},
         "Logging a Rewarded Ad event."},
        {[](auto& c) { c.AnalyticsAdDoubleCoins(208); },
         "Double_Coins",
         {"level=208 integer"},
         "Logging a level up event."},
        {[](auto& c) { c.AnalyticsLevelStarted(209); },
         "level_start",
         {"level_name=Level 209 string"},
         "Logging a level started event."},
        {[](auto& c) { c.AnalyticsProgress(); },
         "progress",
         {"percent=0.4000000059604645 double"},
         "Logging a progress event."},
        {[](auto& c) { c.AnalyticsScore(); },
         "post_score",
         {"score=42 integer"},
         "Logging a post-score event."},
        {[](auto& c) { c.AnalyticsGroupJoin(); },
         "join_group",
         {"group_id=spoon_welders string"},
         "Logging a group join event."},
    };
    for (const Row& row : table) {
        // Opened anew for each row before the call, so the first captured line is the one this
        // operation wrote.
        engine::LogCapture lines;
        auto events = EventsOf([&] { row.call(Controller()); });
        ASSERT_EQ(events.size(), 1u) << row.event;
        EXPECT_EQ(events[0].name, row.event);
        EXPECT_EQ(Described(events[0]), row.parameters) << row.event;
        ASSERT_FALSE(lines.Lines().empty()) << row.event;
        EXPECT_EQ(lines.Lines().front().text, row.line) << row.event;
    }
    // And each reaches the outbox with the frame's commit.
    Frames(1);
    // The frame writes the recorded events to the outbox. The group join was the table's last
    // call, so it has to be in the last line.
    EXPECT_NE(game->Analytics().OutboxLines().back().find(R"("event":"join_group")"), std::string::npos);
}

TEST_F(Analytics, StartUpConfiguresThenSetsUpMessagingThenLogsIn) {
    Start();
    std::vector<std::string> names;
    for (const Record& r : game->Analytics().Records()) names.push_back(r.kind + " " + r.name);
    // The order matters as well as the content: four configuration records come before the login
    // event, and the checks below index the records by these positions.
    EXPECT_EQ(names, (std::vector<std::string>{"config analytics_collection_enabled", "config user_property",
                                               "config user_id", "config session_timeout", "event login"}));
    auto records = game->Analytics().Records();
    EXPECT_EQ(Described(records[1]),
              (std::vector<std::string>{"name=sign_up_method string", "value=Google string"}));
    EXPECT_EQ(Described(records[2]), (std::vector<std::string>{"id=uber_user_510 string"}));
    EXPECT_EQ(Described(records[3]), (std::vector<std::string>{"seconds=1800 integer"}));
    EXPECT_EQ(game->Push().SubscribedTopic(), "TestTopic");
    for (const char* line : {"Enabling data collection.", "Set user properties.", "SubscribeAsync completed",
                             "Messaging initialized", "RequestPermissionAsync completed",
                             "Received Registration Token: ", "Logging a login event."})
        EXPECT_TRUE(Logged(line)) << line;
    // The line announcing the token is expected above, but the token's own text must not appear in
    // the log.
    EXPECT_FALSE(Logged(platform::SimulatedPush::kToken)) << "the token stays out of the log";
}

TEST_F(Analytics, AFailedDependencyCheckSetsNothingUpButGameplayEventsStillGo) {
    // Set before the screen opens, because the dependency check runs during start-up and decides
    // whether configuration, subscription and login happen at all.
    game->Push().SetDependencyStatus(platform::DependencyStatus::UnavailableMissing);
    Start();
    EXPECT_EQ(CountLogged("Could not resolve all dependencies: UnavailableMissing"), 1);
    EXPECT_TRUE(game->Analytics().Records().empty()) << "no configuration, no login";
    EXPECT_FALSE(game->Push().SubscribedTopic());
    // Sending an event does not depend on the failed check, so a gameplay event is still recorded.
    Controller().AnalyticsWrongAnswerEvent(201);
    EXPECT_TRUE(game->Analytics().LastEvent("Wrong_Answer"));
    // No handler is attached, so a message goes unheard.
    game->Push().Deliver({std::nullopt, "sender", std::nullopt, {}});
    game->Settle();
    EXPECT_FALSE(Logged("Received a new message"));
}

TEST_F(Analytics, TaskCompletionReportsEachOutcome) {
    struct Row {
        TaskOutcome task;
        bool result;
        std::vector<std::string> lines;
    };
    // A faulted task writes one line for each error, with the prefix "Error.InvalidArgument: "
    // when the error has a code and the bare message when it has none. Only a completed task
    // returns true, and one still running returns false without writing anything.
    const Row table[] = {
        {TaskOutcome::Faulted({{"InvalidArgument", "topic name too long"}, {"", "socket closed"}}),
         false,
         {"SubscribeAsync encounted an error.", "Error.InvalidArgument: topic name too long",
          "socket closed"}},
        {TaskOutcome::Canceled(), false, {"SubscribeAsync canceled."}},
        {TaskOutcome::Completed(), true, {"SubscribeAsync completed"}},
        {TaskOutcome{TaskOutcome::State::Running, {}, ""}, false, {}},
    };
    for (const Row& row : table) {
        engine::LogCapture capture;
        // Called on the class itself, so this test needs neither a screen nor a running
        // controller.
        EXPECT_EQ(FirebaseController::LogTaskCompletion(row.task, "SubscribeAsync"), row.result);
        std::vector<std::string> lines;
        for (auto& line : capture.Lines()) lines.push_back(line.text);
        EXPECT_EQ(lines, row.lines);
    }
}

TEST_F(Analytics, FailedSubscriptionAndPermissionAreOnlyLogged) {
    // Both outcomes have to be in place before Start, which is when the controller subscribes and
    // asks for permission. Neither failure may keep the login event from being sent.
    game->Push().SetSubscribeOutcome(TaskOutcome::Canceled());
    game->Push().SetPermissionOutcome(TaskOutcome::Faulted({{"", "denied"}}));
    Start();
    EXPECT_TRUE(Logged("SubscribeAsync canceled."));
    EXPECT_TRUE(Logged("RequestPermissionAsync encounted an error."));
    EXPECT_TRUE(game->Analytics().LastEvent("login"));
}

TEST_F(Analytics, TheInstanceIdFetchYieldsTheIdOrWritesWhyNot) {
    Start();
    // get() waits for the fetch to finish. A completed fetch gives a 32-character id that stays
    // the same on the next call; a cancelled or faulted one gives an empty string and a log line
    // with the reason.
    std::string id = Controller().DisplayAnalyticsInstanceId().get();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(Logged("App instance ID: " + id));
    EXPECT_EQ(Controller().DisplayAnalyticsInstanceId().get(), id) << "stable";
    game->Analytics().SetInstanceIdOutcome(TaskOutcome::Canceled());
    EXPECT_EQ(Controller().DisplayAnalyticsInstanceId().get(), "");
    EXPECT_TRUE(Logged("App instance ID fetch was canceled."));
    game->Analytics().SetInstanceIdOutcome(TaskOutcome::Faulted({{"", "no network"}}));
    EXPECT_EQ(Controller().DisplayAnalyticsInstanceId().get(), "");
    EXPECT_TRUE(Logged("Encounted an errosr fetching app instance ID no network"));
}

TEST_F(Analytics, TogglingTokenRegistrationFlipsAndLogsTheSetting) {
    Start();
    // Registration is on after start-up, so the first toggle reports False and the second True.
    Controller().ToggleTokenOnInit();
    EXPECT_FALSE(game->Push().TokenRegistrationOnInitEnabled());
    EXPECT_TRUE(Logged("Set TokenRegistrationOnInitEnabled to False"));
    Controller().ToggleTokenOnInit();
    EXPECT_TRUE(Logged("Set TokenRegistrationOnInitEnabled to True"));
}

TEST_F(Analytics, AMessageLogsEveryPartAndItsDataInOrder) {
    Start();
    // Opened after start-up, so the captured lines come from the message alone. The data pairs
    // must appear in the order they were sent, zeta before alpha, and not sorted by key.
    engine::LogCapture capture;
    game->Push().Deliver({platform::PushMessage::Notification{"New cases", "Five more"},
                          "/topics/TestTopic",
                          "https://example.org/cases",
                          {{"zeta", "1"}, {"alpha", "2"}}});
    game->Settle();
    std::vector<std::string> lines;
    for (auto& line : capture.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Received a new message", "title: New cases", "body: Five more",
                                        "from: /topics/TestTopic", "link: https://example.org/cases",
                                        "data:", "  zeta: 1", "  alpha: 2"}));
    engine::LogCapture bare;
    // A message with no parts writes the opening line only, with no empty title, sender, link or
    // data lines.
    game->Push().Deliver({});
    game->Settle();
    ASSERT_EQ(bare.Lines().size(), 1u);
    EXPECT_EQ(bare.Lines()[0].text, "Received a new message");
}

// The data key "update", exactly, takes the player to the main menu (on the game thread).
TEST_F(Analytics, OnlyTheExactUpdateKeyOpensTheMainMenu) {
    struct Row {
        const char* key;
        bool opensMenu;
    };
    for (const Row& row : {Row{"update", true}, Row{"Update", false}, Row{"updates", false}}) {
        // The case is opened again for every row, because the row with the exact key leaves the
        // player on the main menu.
        OpenCase(201);
        game->Settle();
        game->Push().Deliver({std::nullopt, "", std::nullopt, {{row.key, ""}}});
        // The message is handled on the game thread and changes the scene, so frames must run
        // before the active scene is read.
        Frames(2);
        EXPECT_EQ(world().ActiveSceneName(), row.opensMenu ? "MainMenu" : "Episode1") << row.key;
    }
}

// The three reminders rebuilt at every move to the background.
class Reminders : public Analytics {
protected:
    std::vector<platform::FileNotificationHelper::Entry> Leave(unsigned seed) {
        // Seeding the controller makes its random choice of message repeatable. The game then
        // spends 5 s in the background, and the schedule built on leaving is read after the
        // return.
        Controller().SeedRandom(seed);
        game->Background(5);
        return game->Helper().Scheduled();
    }
    // The first-day message over a few seeds: every choice r can make.
    std::set<std::string> FirstDayMessages() {
        std::set<std::string> seen;
        // Entry 0 is the first-day reminder. Collecting into a set drops repeats, so sixteen seeds
        // leave only the different messages that can occur.
        for (unsigned seed = 0; seed < 16; ++seed) seen.insert(Leave(seed)[0].message);
        return seen;
    }
};

TEST_F(Reminders, EachLeaveCancelsTheOldOnesAndSchedulesThree) {
    Start();
    auto first = Leave(1);
    auto second = Leave(2);
    // Exactly three after two leaves means that the first set was cancelled and not added to. The
    // higher id below shows that these entries are new ones.
    ASSERT_EQ(second.size(), 3u);
    EXPECT_GT(second[0].id, first[2].id);
    const double day = 86400;
    EXPECT_EQ(second[1].message, FirebaseController::kThreeDaysMessage);
    // Delays are in seconds, so three days are 259200 and seven days 604800.
    EXPECT_EQ(second[1].delaySeconds, 3 * day);
    EXPECT_EQ(second[1].smallIcon, 0);
    EXPECT_EQ(second[2].message, FirebaseController::kSevenDaysMessage);
    EXPECT_EQ(second[2].delaySeconds, 7 * day);
    for (const auto& e : second) {
        EXPECT_EQ(e.title, "Detective Corvain");
        EXPECT_EQ(e.color, (platform::IconColor{0, 0.6f, 1, 1}));
        EXPECT_FALSE(e.silent);
        // Even the first-day entry carries "notify" here, since the balance is not low enough for
        // the points reminder.
        EXPECT_EQ(e.callbackData, "notify");
        EXPECT_GE(e.delaySeconds, day);
    }
}

TEST_F(Reminders, TheFirstDayOneFollowsTheStoredBalance) {
    Start();
    const std::string remaining = "There are 200 cases remaining to be solved. Come Back!";
    const std::string comeBack = FirebaseController::kComeBackMessage;
    // With 2 points the first-day message is the points reminder for all sixteen seeds. With 3 it
    // becomes a choice between the remaining cases and the plain invitation, so the boundary lies
    // between the two.
    store->SetInt("points", 2);
    EXPECT_EQ(FirstDayMessages(), (std::set<std::string>{FirebaseController::kPointsMessage}));
    auto points = Leave(3)[0];
    EXPECT_EQ(points.callbackData, "points");
    EXPECT_EQ(points.smallIcon, 7);
    EXPECT_EQ(points.delaySeconds, 86400);

    store->SetInt("points", 3);
    EXPECT_EQ(FirstDayMessages(), (std::set<std::string>{remaining, comeBack}));
    store->DeleteKey("points");  // reads as 5 here
    EXPECT_EQ(FirstDayMessages(), (std::set<std::string>{remaining, comeBack}));
    // The count is 200 minus the stored level and is not held at zero, so 250 gives -50.
    store->SetInt("maxLevel", 250);
    EXPECT_TRUE(FirstDayMessages().contains("There are -50 cases remaining to be solved. Come Back!"));
    for (unsigned seed = 0; seed < 16; ++seed) {
        auto first = Leave(seed)[0];
        EXPECT_EQ(first.callbackData, "notify");
        EXPECT_EQ(first.smallIcon, 11);
    }
}

// Coming back through a notification.
class OpenedThrough : public Reminders {
protected:
    // Leaves for 30 s and returns as if the player had tapped a notification carrying this
    // callback data. Calling Background without the second argument is an ordinary return.
    void ComeBackThrough(const char* callback) { game->Background(30, std::string(callback)); }
};

TEST_F(OpenedThrough, ThePointsReminderPaysFiveThroughTheLedgerOncePerNotification) {
    // Runs once without the points panel and once with it. The payout must be the same 5 points,
    // and only the number of log lines differs, because the panel's header logs the request as
    // well.
    for (bool withPanel : {false, true}) {
        SCOPED_TRACE(withPanel ? "with the points panel" : "without it");
        OpenCase(201);
        store->SetInt("points", 2);
        if (withPanel) world().CreateObject("DetectivePoints")->AddComponent<DetectivePoints>();
        Frames(1);
        // Counted before the first opening, so events + 1 further down proves that the ordinary
        // return added no second event.
        const int events = static_cast<int>(game->Analytics().Records().size());
        ComeBackThrough("points");
        EXPECT_TRUE(game->Analytics().LastEvent("hint_notification_clicked"));
        // Read straight after the return, when the payout has been requested but not applied:
        // still 2 here, then 7 after 1.1 s.
        EXPECT_EQ(store->GetInt("points", -1), 2) << "applied a second later, like every change";
        Seconds(1.1);
        EXPECT_EQ(store->GetInt("points", -1), 7);
        EXPECT_EQ(Text("txtPoints"), "7");
        EXPECT_EQ(CountLogged("add points 5"), withPanel ? 2 : 1) << "the header logs the request too";

        // The helper keeps reporting that opening; later returns of this launch do not pay again.
        game->Background(30);
        Seconds(1.1);
        EXPECT_EQ(store->GetInt("points", -1), 7);
        EXPECT_EQ(static_cast<int>(game->Analytics().Records().size()), events + 1);
        // A new opening does.
        ComeBackThrough("points");
        Seconds(1.1);
        EXPECT_EQ(store->GetInt("points", -1), 12);
        // A fresh capture for the second pass, so that CountLogged does not include the lines of
        // the first.
        log = std::make_unique<engine::LogCapture>();
    }
}

TEST_F(OpenedThrough, ANotifyReminderIsCountedAndPaysNothingAndANormalReturnDoesNothing) {
    OpenCase(201);
    store->SetInt("points", 4);
    // An ordinary return comes first and must leave both click events unsent. The return through
    // "notify" then records its own event and leaves the balance at 4.
    game->Background(30);
    Seconds(1.1);
    EXPECT_FALSE(game->Analytics().LastEvent("notification_clicked"));
    EXPECT_FALSE(game->Analytics().LastEvent("hint_notification_clicked"));
    ComeBackThrough("notify");
    Seconds(1.1);
    EXPECT_TRUE(game->Analytics().LastEvent("notification_clicked"));
    EXPECT_FALSE(game->Analytics().LastEvent("hint_notification_clicked"));
    EXPECT_EQ(store->GetInt("points", -1), 4);
}

TEST_F(OpenedThrough, ALaunchThroughTheReminderPaysOnItsFirstScreen) {
    // The opening is registered and the balance stored before Boot, so the controller finds both
    // on the first screen and 1 point becomes 6.
    game->Helper().OpenFrom("points");
    store->SetInt("points", 1);
    Boot();
    Seconds(1.1);
    EXPECT_EQ(store->GetInt("points", -1), 6);
    EXPECT_TRUE(game->Analytics().LastEvent("hint_notification_clicked"));
}

// The case screen's three events carry the case number.
TEST_F(Analytics, RightWrongAndRevealOnTheCaseScreenRecordTheirEvents) {
    store->SetInt("points", 5);
    OpenCase(201);
    // Four presses lead from the first page of this case to its question. Trying again starts over
    // from the first page, which is why the same loop is repeated before the second answer.
    for (int i = 0; i < 4; ++i) Press("btnNext");
    Press("option-1");
    auto wrong = game->Analytics().LastEvent("Wrong_Answer");
    // The event is returned as an optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(wrong);
    EXPECT_EQ(Described(*wrong), (std::vector<std::string>{"level=201 integer"}));
    Press("btnTryAgain");
    for (int i = 0; i < 4; ++i) Press("btnNext");
    Press("option-2");
    auto right = game->Analytics().LastEvent("level_up");
    ASSERT_TRUE(right);
    EXPECT_EQ(Described(*right),
              (std::vector<std::string>{"level=201 integer", "level_name=level_201 string"}));
    // The case was solved by answering, so no reveal may have been recorded up to this point.
    EXPECT_FALSE(game->Analytics().LastEvent("Show_Answer"));

    OpenCase(202);
    for (int i = 0; i < 4; ++i) Press("btnNext");
    // A wrong answer is needed first, because it brings up the button that reveals the solution.
    Press("option-1");
    Press("btnShowAnswer");
    auto shown = game->Analytics().LastEvent("Show_Answer");
    ASSERT_TRUE(shown);
    EXPECT_EQ(Described(*shown), (std::vector<std::string>{"level=202 integer"}));
}

}  // namespace
}  // namespace corvain::testing
