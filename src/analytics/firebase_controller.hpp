#pragma once
#include <future>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "platform/async_task.hpp"
#include "platform/push_messaging.hpp"

namespace corvain {

// Owns every call to the analytics and push services: the event catalogue, the services'
// start-up, incoming messages, and the re-engagement notifications rebuilt at every move to the
// background and rewarded on the way back. Run-long; a later copy removes itself.
class FirebaseController : public engine::Component {
public:
    static engine::Slot<FirebaseController> instance;

    std::string topic = "TestTopic";

    // The re-engagement notifications.
    static constexpr const char* kNotificationTitle = "Detective Corvain";
    static constexpr const char* kPointsCallback = "points";
    static constexpr const char* kNotifyCallback = "notify";
    static constexpr const char* kPointsMessage =
        "Are you stuck on a case?, Here's free 5 Detective points for you!";
    static constexpr const char* kComeBackMessage = "Come back and solve more Detective Cases!";
    static constexpr const char* kThreeDaysMessage = "Come back and solve some interesting Detective Cases";
    static constexpr const char* kSevenDaysMessage =
        "Its's been a week since you solved a new case! Come back and solve some interesting detective cases";
    static constexpr int kReminderReward = 5;
    static std::string RemainingCasesMessage(int maxLevel);

    // Events of the catalogue; each writes its log line first.
    void AnalyticsLogin();
    void AnalyticsLevelUp(int level);
    void AnalyticsWrongAnswerEvent(int level);
    void AnalyticsShowAnswerEvent(int level);
    void AnalyticsLanguageChangeEvent(const std::string& language);
    void HintNotificationClicked();
    void NotificationClicked();
    void AnalyticsLevelHint(int level);
    void AnalyticsLevelAnswer(int level);
    void AnalyticsRewardedAd(int level);
    void AnalyticsAdDoubleCoins(int level);
    void AnalyticsLevelStarted(int level);
    void AnalyticsProgress();
    void AnalyticsScore();
    void AnalyticsGroupJoin();
    // Levels whose level-up also sends "<level-up>_<level>".
    static bool IsMilestone(int level);

    // How an asynchronous service task ended: true only when it completed.
    static bool LogTaskCompletion(const platform::TaskOutcome& task, const std::string& operation);
    // Yields the analytics instance id (empty when the fetch was cancelled or failed).
    std::shared_future<std::string> DisplayAnalyticsInstanceId();

    void InitializeFirebase();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessage& message);
    void ToggleTokenOnInit();
    void ScheduleNotifications();
    // On every return to the foreground: rewards the notification the launch was opened through.
    void CheckOpenedNotification();

    // The source of the choice between the first-day reminders; tests seed it.
    void SeedRandom(unsigned seed) { random_.seed(seed); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnBackground() override;
    void OnForeground() override;

private:
    static void LevelEvent(const char* logLine, const std::string& event, int level);
    static void ClickedEvent(const std::string& event);

    engine::World* world_ = nullptr;  // for the main-thread queue, read by the services' threads
    std::mt19937 random_{std::random_device{}()};
    // The handlers attached by the start-up's continuation, on a service thread.
    std::mutex handlersMutex_;
    std::vector<engine::Subscription> handlers_;
    // The opened-through notification already answered in this launch: it pays once.
    std::optional<int> answeredNotification_;
};

}  // namespace corvain
