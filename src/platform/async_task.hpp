#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// How an asynchronous service call ended. A failure carries its inner failures, already
// flattened; one raised by the service itself names its error code.
struct TaskFailure {
    std::string errorCode;  // empty: not one of the service's own errors
    std::string text;
};
struct TaskOutcome {
    enum class State { Running, Completed, Faulted, Canceled };
    State state = State::Completed;
    std::vector<TaskFailure> failures;
    std::string result;  // what the task yields, where it yields anything

    static TaskOutcome Completed(std::string result = "") {
        return {State::Completed, {}, std::move(result)};
    }
    static TaskOutcome Canceled() { return {State::Canceled, {}, ""}; }
    static TaskOutcome Faulted(std::vector<TaskFailure> failures) {
        return {State::Faulted, std::move(failures), ""};
    }
};
using TaskCallback = std::function<void(const TaskOutcome&)>;

// One worker thread running posted calls in order: where our stand-ins complete their tasks, as
// the real services do on threads of their own. The thread starts with the first call.
class TaskWorker {
public:
    TaskWorker() = default;
    ~TaskWorker() { Stop(); }
    TaskWorker(const TaskWorker&) = delete;
    TaskWorker& operator=(const TaskWorker&) = delete;

    void Post(std::function<void()> call);
    // Blocks until every call posted so far (and what they posted in turn) has run.
    void WaitIdle();
    // Finishes the running call, drops the rest and joins; later posts are dropped.
    void Stop();
    bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> calls_;
    bool busy_ = false, stopping_ = false, stopped_ = false;
    std::thread thread_;
};

}  // namespace platform
