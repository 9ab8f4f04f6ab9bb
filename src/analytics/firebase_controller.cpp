/*
 * Sends analytics events, listens for push messages and plans the reminder notifications. OnStart
 * has the services' dependencies checked, and the continuation runs InitializeFirebase and then
 * the login event, so collection is switched on before that event goes out. Going to the
 * background rebuilds the reminders; the start and each return to the foreground look for one that
 * was opened, then pay for it or just log it. The event methods write a log line and hand their
 * parameters to Send. handlersMutex_ guards the subscriptions, which a service thread adds and
 * OnDestroy clears.
 */
#include "analytics/firebase_controller.hpp"

#include <memory>

#include "engine/log.hpp"
#include "engine/registration.hpp"
#include "engine/world.hpp"
#include "platform/services.hpp"
#include "points/detective_points.hpp"
#include "points/header_script.hpp"
#include "points/points_ledger.hpp"
#include "state/game_state.hpp"
#include "state/scene_catalogue.hpp"

namespace corvain {

using platform::Analytics;
using platform::AnalyticsParameters;
using platform::Services;
using state::GameState;

engine::Slot<FirebaseController> FirebaseController::instance;

namespace {

// A day in seconds, 86400; a double, so the product with a fractional number of days would stay
// exact enough.
constexpr double kDay = 24 * 60 * 60;
constexpr platform::IconColor kIconColor{0, 0.6f, 1, 1};
// The helper package's built-in small icons.
constexpr int kIconBell = 0, kIconDollar = 7, kIconMessage = 11;

void Send(const std::string& name, const AnalyticsParameters& parameters = {}) {
    Services::GetAnalytics().LogEvent(name, parameters);
}

// Level 7 gives "level_7", the name a level-up event carries.
std::string LevelName(int level) { return "level_" + std::to_string(level); }

}  // namespace

// Counts down from a fixed total of 200 cases: a maxLevel of 40 gives "There are 160 cases
// remaining". If the number of cases changes, the 200 has to change with it.
std::string FirebaseController::RemainingCasesMessage(int maxLevel) {
    return "There are " + std::to_string(200 - maxLevel) + " cases remaining to be solved. Come Back!";
}

// Only the copy that wins the slot gets a world_. In any other it stays null, which is why
// OnMessageReceived tests it before posting.
void FirebaseController::OnCreate() {
    if (!engine::RegisterService(this, instance)) return;
    world_ = &GetWorld();
}

void FirebaseController::OnStart() {
    // A copy that did not get the slot must not start the services, or each message would be
    // handled twice.
    if (instance.Get() != this) return;
    // The continuation runs on the service's thread. The game stops those threads before the
    // world (and this run-long controller) goes, so `this` outlives every call.
    Services::Push().CheckAndFixDependenciesAsync([this](platform::DependencyStatus status) {
        // Without the dependencies neither the set-up nor the login event runs, so no handler is
        // attached. The opened notification is still looked at, because that check stands outside
        // this continuation.
        if (status != platform::DependencyStatus::Available) {
            engine::Log::Error(std::string("Could not resolve all dependencies: ") +
                               platform::DependencyStatusName(status));
            return;
        }
        InitializeFirebase();
        AnalyticsLogin();
    });
    // A launch through a notification comes to the foreground once, at start.
    CheckOpenedNotification();
}

void FirebaseController::OnDestroy() {
    // The start-up continuation may be adding handlers on a service thread at this moment, so the
    // list is cleared under the same lock.
    std::lock_guard lock(handlersMutex_);
    handlers_.clear();
}

void FirebaseController::InitializeFirebase() {
    Analytics& analytics = Services::GetAnalytics();
    engine::Log::Info("Enabling data collection.");
    analytics.SetAnalyticsCollectionEnabled(true);
    engine::Log::Info("Set user properties.");
    analytics.SetUserProperty(Analytics::kUserPropertySignUpMethod, "Google");
    analytics.SetUserId("uber_user_510");
    analytics.SetSessionTimeoutDuration(30 * 60);

    // The handlers are attached before the topic subscription and the permission request, so a
    // token or message that these bring about finds them in place. The lock covers only the list
    // and is released before the asynchronous calls.
    platform::PushMessaging& push = Services::Push();
    {
        std::lock_guard lock(handlersMutex_);
        handlers_.push_back(
            push.messageReceived.Subscribe([this](const platform::PushMessage& m) { OnMessageReceived(m); }));
        handlers_.push_back(
            push.tokenReceived.Subscribe([this](const std::string& t) { OnTokenReceived(t); }));
    }
    push.SubscribeAsync(topic,
                        [](const platform::TaskOutcome& task) { LogTaskCompletion(task, "SubscribeAsync"); });
    engine::Log::Info("Messaging initialized");
    push.RequestPermissionAsync(
        [](const platform::TaskOutcome& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
}

void FirebaseController::OnTokenReceived(const std::string& /*token*/) {
    // The token itself stays out of the log: it identifies the device.
    engine::Log::Info("Received Registration Token: ");
}

void FirebaseController::OnMessageReceived(const platform::PushMessage& message) {
    engine::Log::Info("Received a new message");
    if (message.notification) {
        engine::Log::Info("title: " + message.notification->title);
        engine::Log::Info("body: " + message.notification->body);
    }
    if (!message.from.empty()) engine::Log::Info("from: " + message.from);
    if (message.link) engine::Log::Info("link: " + *message.link);
    // A message with only a title and body ends here; the scene change below depends on the data
    // pairs.
    if (message.data.empty()) return;
    engine::Log::Info("data:");
    // Only the key "update" matters for the scene change; its value is logged and otherwise
    // ignored. The posted function holds a copy of the world pointer rather than `this`, so it
    // does not touch the controller when it runs later.
    for (const auto& [key, value] : message.data) {
        engine::Log::Info("  " + key + ": " + value);
        // Scenes change on the game thread only; the handler runs on the service's.
        if (key == "update" && world_)
            world_->Post([world = world_] { world->LoadScene(state::SceneCatalogue::kMainMenu); });
    }
}

void FirebaseController::ToggleTokenOnInit() {
    platform::PushMessaging& push = Services::Push();
    // Reads the current setting and stores its opposite, so two calls in a row restore the first
    // state.
    const bool enabled = !push.TokenRegistrationOnInitEnabled();
    push.SetTokenRegistrationOnInitEnabled(enabled);
    engine::Log::Info(std::string("Set TokenRegistrationOnInitEnabled to ") + (enabled ? "True" : "False"));
}

void FirebaseController::OnBackground() {
    // Only the registered copy plans reminders; a second one would cancel and replace the first
    // one's set.
    if (instance.Get() == this) ScheduleNotifications();
}

void FirebaseController::OnForeground() {
    // answeredNotification_ belongs to each object, so a second copy could not tell that the first
    // had already paid. The slot check keeps the reward single.
    if (instance.Get() == this) CheckOpenedNotification();
}

// Leaves three reminders pending, after 1, 3 and 7 days. The first depends on the player's points,
// the other two are fixed.
void FirebaseController::ScheduleNotifications() {
    platform::NotificationHelper& helper = Services::Helper();
    // Clears the set from the previous move to the background; without this each one would add
    // three more reminders.
    helper.CancelAllNotifications();
    // Drawn even when low points make it unused, so the random sequence advances by one draw per
    // call whatever the points are, and a seeded run stays predictable.
    const int r = std::uniform_int_distribution<int>(0, 1)(random_);
    platform::SettingsStore& store = Services::Store();
    // With no points saved, the default stands in and picks the branch below just as a saved value
    // would.
    const int points = store.GetInt(GameState::kPoints, GameState::kPointsDefaultReminder);
    auto schedule = [&](const std::string& message, double days, const char* callback, int icon) {
        helper.ScheduleNotification(kNotificationTitle, message, days * kDay, kIconColor, callback, icon,
                                    false);
    };
    // With 2 points the first reminder offers free points and carries kPointsCallback, the mark
    // that CheckOpenedNotification pays on. With 3 or more, r chooses between the remaining-cases
    // text and the general one, and both carry kNotifyCallback, which earns nothing.
    if (points < 3)
        schedule(kPointsMessage, 1, kPointsCallback, kIconDollar);
    else if (r == 1)
        schedule(RemainingCasesMessage(store.GetInt(GameState::kMaxLevel, 0)), 1, kNotifyCallback,
                 kIconMessage);
    else
        schedule(kComeBackMessage, 1, kNotifyCallback, kIconMessage);
    schedule(kThreeDaysMessage, 3, kNotifyCallback, kIconBell);
    schedule(kSevenDaysMessage, 7, kNotifyCallback, kIconBell);
}

void FirebaseController::CheckOpenedNotification() {
    std::optional<platform::NotificationHelper::Opened> opened = Services::Helper().GetLastNotification();
    if (!opened) return;
    // The helper keeps reporting the same opening for the whole launch; it is answered once.
    if (answeredNotification_ == opened->id) return;
    // Recorded before either branch, so both kinds of notification are answered once. A different
    // id counts as a new opening.
    answeredNotification_ = opened->id;
    // Any callback data other than "points" is only logged as a click.
    if (opened->callbackData != kPointsCallback) {
        NotificationClicked();
        return;
    }
    // The reward goes through the header when both it and DetectivePoints exist. Otherwise, as can
    // happen at launch before a screen has them, it is handed to the ledger as a request to add
    // the same 5 points.
    HeaderScript* header = HeaderScript::instance.Get();
    if (DetectivePoints::instance && header)
        header->AddPoints(kReminderReward);
    else
        PointsLedger::Request(kReminderReward, PointsLedger::Operation::Add);
    HintNotificationClicked();
}

// The catalogue.

void FirebaseController::LevelEvent(const char* logLine, const std::string& event, int level) {
    engine::Log::Info(logLine);
    Send(event, {{Analytics::kParameterLevel, std::int64_t{level}}});
}

void FirebaseController::AnalyticsLogin() {
    engine::Log::Info("Logging a login event.");
    Send(Analytics::kEventLogin);
}

// Levels up to 10 all count, then every fifth up to 45, then every tenth from 50 to 90. So 15 and
// 60 are milestones, while 12, 55 and anything from 100 up are not.
bool FirebaseController::IsMilestone(int level) {
    return level <= 10 || (level >= 11 && level <= 49 && level % 5 == 0) ||
           (level >= 50 && level <= 99 && level % 10 == 0);
}

void FirebaseController::AnalyticsLevelUp(int level) {
    engine::Log::Info("Logging a level up event.");
    Send(Analytics::kEventLevelUp, {{Analytics::kParameterLevel, std::int64_t{level}},
                                    {Analytics::kParameterLevelName, LevelName(level)}});
    // Level 15 therefore sends two events, the general level-up and one whose name ends in "_15";
    // level 12 sends only the first.
    if (!IsMilestone(level)) return;
    // The milestone's first parameter is the literal "level", whatever the predefined name is.
    Send(std::string(Analytics::kEventLevelUp) + "_" + std::to_string(level),
         {{"level", std::int64_t{level}}, {Analytics::kParameterLevelName, LevelName(level)}});
}

void FirebaseController::AnalyticsWrongAnswerEvent(int level) {
    LevelEvent("Logging a Wrong Answer event.", "Wrong_Answer", level);
}
void FirebaseController::AnalyticsShowAnswerEvent(int level) {
    LevelEvent("Logging a Show Answer event.", "Show_Answer", level);
}
void FirebaseController::AnalyticsLevelHint(int level) {
    LevelEvent("Logging a Hint taken event.", "Hint_taken", level);
}
void FirebaseController::AnalyticsLevelAnswer(int level) {
    LevelEvent("Logging a level up event.", "Answer_taken", level);
}
void FirebaseController::AnalyticsRewardedAd(int level) {
    LevelEvent("Logging a Rewarded Ad event.", "Rewarded_Ad", level);
}
void FirebaseController::AnalyticsAdDoubleCoins(int level) {
    LevelEvent("Logging a level up event.", "Double_Coins", level);
}

void FirebaseController::AnalyticsLanguageChangeEvent(const std::string& language) {
    engine::Log::Info("Logging a Language Change event.");
    Send("Language_Change", {{"Language Change", language}});
}

void FirebaseController::ClickedEvent(const std::string& event) {
    engine::Log::Info("Logging a progress event.");
    Send(event, {{"clicked", 1.0}});
}
void FirebaseController::HintNotificationClicked() { ClickedEvent("hint_notification_clicked"); }
void FirebaseController::NotificationClicked() { ClickedEvent("notification_clicked"); }

void FirebaseController::AnalyticsLevelStarted(int level) {
    engine::Log::Info("Logging a level started event.");
    // The level name is spelled differently from the level-up's: 7 gives "Level 7" here and
    // "level_7" there, under the same parameter. A query that joins the two events has to allow
    // for both.
    Send(Analytics::kEventLevelStart, {{Analytics::kParameterLevelName, "Level " + std::to_string(level)}});
}

void FirebaseController::AnalyticsProgress() {
    engine::Log::Info("Logging a progress event.");
    // The single-precision 0.4, widened: 0.4000000059604645.
    Send("progress", {{"percent", static_cast<double>(0.4f)}});
}

void FirebaseController::AnalyticsScore() {
    engine::Log::Info("Logging a post-score event.");
    Send(Analytics::kEventPostScore, {{Analytics::kParameterScore, std::int64_t{42}}});
}

void FirebaseController::AnalyticsGroupJoin() {
    engine::Log::Info("Logging a group join event.");
    Send(Analytics::kEventJoinGroup, {{Analytics::kParameterGroupId, std::string("spoon_welders")}});
}

// Serves as the shared ending for asynchronous calls. A faulted task logs each of its failures on
// a line of its own, with "Error.<code>: " in front only when there is a code. A task still
// running logs nothing and yields false.
bool FirebaseController::LogTaskCompletion(const platform::TaskOutcome& task, const std::string& operation) {
    using State = platform::TaskOutcome::State;
    switch (task.state) {
        case State::Canceled:
            engine::Log::Info(operation + " canceled.");
            return false;
        case State::Faulted:
            engine::Log::Error(operation + " encounted an error.");
            for (const platform::TaskFailure& failure : task.failures)
                engine::Log::Error((failure.errorCode.empty() ? "" : "Error." + failure.errorCode + ": ") +
                                   failure.text);
            return false;
        case State::Completed:
            engine::Log::Info(operation + " completed");
            return true;
        case State::Running:
            break;
    }
    return false;
}

std::shared_future<std::string> FirebaseController::DisplayAnalyticsInstanceId() {
    // Held by shared pointer because the callback may run after this method has returned; its copy
    // keeps the promise alive until the value is set.
    auto promise = std::make_shared<std::promise<std::string>>();
    std::shared_future<std::string> id = promise->get_future().share();
    Services::GetAnalytics().GetAnalyticsInstanceIdAsync([promise](const platform::TaskOutcome& task) {
        using State = platform::TaskOutcome::State;
        if (task.state == State::Canceled) {
            engine::Log::Info("App instance ID fetch was canceled.");
        } else if (task.state == State::Faulted) {
            std::string text;
            // Joins the failures into one line: "a" and "b" become "a; b".
            for (const platform::TaskFailure& failure : task.failures)
                text += (text.empty() ? "" : "; ") + failure.text;
            engine::Log::Error("Encounted an errosr fetching app instance ID " + text);
        } else {
            engine::Log::Info("App instance ID: " + task.result);
        }
        // Set on every path, so a caller waiting on the future is released after a cancelled or
        // failed fetch too. A promise takes one value only, and a second call would throw.
        promise->set_value(task.state == State::Completed ? task.result : "");
    });
    return id;
}

}  // namespace corvain
