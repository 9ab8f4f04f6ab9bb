#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/log.hpp"
#include "engine/subscription.hpp"

namespace engine {

// A log sink that keeps every line written while it lives, whatever the log's own tail drops:
// for tests and the script runner. Thread-safe.
class LogCapture {
public:
    // With fromTail, starts with the lines the log's memory still holds.
    explicit LogCapture(bool fromTail = false)
        : sink_(Log::AddSink(
              [this](const Log::Line& line) {
                  std::lock_guard lock(mutex_);
                  lines_.push_back(line);
              },
              fromTail)) {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Log::Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Forgets the first `count` lines (those already looked at).
    void Drop(std::size_t count) {
        std::lock_guard lock(mutex_);
        lines_.erase(lines_.begin(),
                     lines_.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines_.size())));
    }
    void Clear() { Drop(SIZE_MAX); }

private:
    mutable std::mutex mutex_;
    std::vector<Log::Line> lines_;
    Subscription sink_;  // last: cut before the lines go
};

}  // namespace engine
