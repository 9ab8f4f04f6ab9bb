#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/async_task.hpp"
#include "platform/push_messaging.hpp"

namespace platform {

// Our push stand-in. Its tasks complete, and its events are raised, on its own worker thread.
// Once the check has found the services available and a handler had the chance to attach, a
// token arrives (when token registration on start is on). Messages come from Deliver (the
// runner's push) or from JSON files dropped into a watched inbox folder.
class SimulatedPush final : public PushMessaging {
public:
    SimulatedPush() = default;
    ~SimulatedPush() override { Stop(); }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SubscribeAsync(const std::string& topic, TaskCallback done) override;
    void RequestPermissionAsync(TaskCallback done) override;
    bool TokenRegistrationOnInitEnabled() const override { return tokenOnInit_.load(); }
    void SetTokenRegistrationOnInitEnabled(bool enabled) override { tokenOnInit_.store(enabled); }

    // What the next calls end with (--push-unavailable, tests).
    void SetDependencyStatus(DependencyStatus status);
    void SetSubscribeOutcome(TaskOutcome outcome);
    void SetPermissionOutcome(TaskOutcome outcome);
    std::optional<std::string> SubscribedTopic() const;

    void Deliver(PushMessage message);
    // A message file: {"notification": {"title", "body"}, "from", "link", "data": {...}}, every
    // part optional. Nothing, with `error` filled, when it is not one.
    static std::optional<PushMessage> ParseMessage(const std::string& json, std::string& error);
    // Looks into `folder` every `period` seconds, once the check has found the services
    // available; each *.json file found is read once, removed, and delivered.
    void WatchInbox(const std::string& folder, double period = 0.25);
    // Takes in what `folder` holds right now (the watcher's one look).
    void ReadInbox(const std::string& folder);

    void WaitIdle() { worker_.WaitIdle(); }
    void Stop();

    static constexpr const char* kToken = "simulated-registration-token";
    // A message file is a few hundred bytes; a longer one is refused unread (and removed).
    static constexpr std::uintmax_t kLargestMessage = 1 << 20;

private:
    mutable std::mutex mutex_;
    DependencyStatus status_ = DependencyStatus::Available;
    TaskOutcome subscribeOutcome_, permissionOutcome_;
    std::optional<std::string> topic_;
    std::atomic<bool> tokenOnInit_{true};
    std::atomic<bool> started_{false};  // the check found the services available

    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    bool watchStop_ = false;
    std::thread watcher_;
    TaskWorker worker_;
};

}  // namespace platform
