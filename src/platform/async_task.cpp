/*
 * Runs posted calls one at a time on a lazily started thread. Post queues and wakes Loop, which
 * signals idle when the queue runs dry; one mutex guards the queue and the flags.
 */
#include "platform/async_task.hpp"

namespace platform {

void TaskWorker::Post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    if (stopping_ || stopped_) return;
    calls_.push_back(std::move(call));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    wake_.notify_one();
}

void TaskWorker::WaitIdle() {
    if (OnWorkerThread()) return;  // a call waiting for itself would never return
    std::unique_lock lock(mutex_);
    // The busy flag matters because a running call has already left the queue. With no thread
    // started there is nothing to wait for.
    idle_.wait(lock, [this] { return (calls_.empty() && !busy_) || stopped_ || !thread_.joinable(); });
}

void TaskWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopping_ = true;
        calls_.clear();
        wake_.notify_one();
    }
    // Joined without the mutex, which Loop needs in order to finish; a thread cannot join itself.
    if (thread_.joinable() && !OnWorkerThread()) thread_.join();
    std::lock_guard lock(mutex_);
    stopped_ = true;
    idle_.notify_all();
}

void TaskWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
        if (stopping_) break;
        std::function<void()> call = std::move(calls_.front());
        calls_.pop_front();
        busy_ = true;
        // Released while the call runs, so the call may itself post more work.
        lock.unlock();
        call();
        lock.lock();
        busy_ = false;
        if (calls_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace platform
