#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics.hpp"
#include "platform/async_task.hpp"
#include "platform/http_post.hpp"
#include "platform/local_clock.hpp"

namespace platform {

// Our analytics stand-in. Every call is a record; Flush (the frame's commit) appends the
// records since the last one to the outbox, analytics.jsonl in the data folder, one JSON object
// a line, so a killed process loses at most the current frame; as the settings store does, only
// the flush on going to the background or quitting waits for the disk. With an endpoint the outbox is
// sent in batches off the game thread, and a batch leaves the file only once the server
// answered 2xx. An empty folder keeps the outbox in memory.
class FileAnalytics final : public Analytics {
public:
    struct Record {
        std::string kind;  // "event", or "config" for the configuration calls
        std::string name;
        AnalyticsParameters parameters;
    };

    FileAnalytics(const LocalClock& clock, std::string folder);
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    void SetSessionTimeoutDuration(std::int64_t seconds) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void GetAnalyticsInstanceIdAsync(TaskCallback done) override;

    // Main thread: writes what was recorded since the last flush; stamps it with the clock.
    // `durably`: synced to the disk before it returns.
    void Flush(bool durably = false);
    // Sends the outbox to `url` from now on, through `http` (which must outlive the delivery).
    void StartDelivery(const std::string& url, HttpPost& http);
    void StopDelivery();
    // Wakes the delivery and waits until the outbox is empty or an attempt failed.
    bool WaitDelivered(double timeoutSeconds);

    // Everything recorded in this run, in order; the last event of a name.
    std::vector<Record> Records() const;
    std::optional<Record> LastEvent(const std::string& name) const;
    std::string SessionId() const { return sessionId_; }
    // The outbox's lines (complete ones only).
    std::vector<std::string> OutboxLines() const;
    // The instance-id fetch ends with this instead (tests); nothing: it yields the stored id.
    void SetInstanceIdOutcome(std::optional<TaskOutcome> outcome);
    void WaitIdle() { worker_.WaitIdle(); }

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kInstanceIdFile = "analytics-instance-id";
    static constexpr std::size_t kBatchLines = 100;
    // Months of play offline come to a few megabytes; an outbox longer than this is not read.
    static constexpr std::uintmax_t kLargestOutbox = 64u << 20;
    static constexpr double kPostTimeout = 10;

private:
    void Add(Record record);
    std::string ReadOutbox() const;  // callers hold fileMutex_
    bool ReplaceOutbox(const std::string& bytes);
    void RepairTornTail();
    std::string InstanceId();
    void DeliveryLoop();

    const LocalClock& clock_;
    std::string folder_, path_;
    std::string sessionId_;

    mutable std::mutex recordsMutex_;
    std::vector<Record> records_;
    std::size_t flushed_ = 0;

    mutable std::mutex fileMutex_;
    std::string memoryOutbox_;
    mutable bool outboxRefused_ = false;  // said once; under fileMutex_

    std::mutex idMutex_;
    std::string instanceId_;
    std::optional<TaskOutcome> instanceIdOutcome_;
    TaskWorker worker_;

    std::mutex deliveryMutex_;
    std::condition_variable deliveryWake_, deliveryDone_;
    bool deliveryStop_ = false, deliveryKick_ = false, lastAttemptFailed_ = false;
    std::uint64_t attempts_ = 0;
    std::string url_;
    HttpPost* http_ = nullptr;
    std::thread delivery_;
};

}  // namespace platform
