/*
 * Sends a line through Write to the memory tail, the optional file and stderr, then to the sinks.
 * One static LogState holds it all; its mutex guards the tail, the counters and the file, while
 * the sinks are an Event that handles threads itself. Rotate expects the lock to be held and the
 * file to be open.
 */
#include "engine/log.hpp"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>

#include "engine/event.hpp"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<Log::Line> tail;
    std::size_t written = 0;  // every line since Clear; the tail holds the last of them
    std::FILE* file = nullptr;
    std::string path;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t fileLimit = Log::kFileLimit;
    bool echo = false;
    Event<const Log::Line&> sinks;
};

// Built on first use, so logging from another static's constructor finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// The full file becomes "<path>.1" and a fresh one starts; if the rename fails the file is
// started over rather than left to grow.
void Rotate(LogState& s) {
    std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    // After a failed rename the old text is still at this path, so "w" empties it.
    s.file = std::fopen(s.path.c_str(), ec ? "w" : "a");
    s.fileBytes = 0;
}

void Write(Log::Level level, std::string_view text) {
    LogState& s = State();
    Log::Line line{level, std::string(text)};
    {
        std::lock_guard lock(s.mutex);
        s.tail.push_back(line);
        if (s.tail.size() > Log::kTailLines) s.tail.pop_front();
        ++s.written;
        const char* tag = level == Log::Level::Error ? "error: " : "";
        if (s.file) {
            int n = std::fprintf(s.file, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
            std::fflush(s.file);
            if (n > 0) s.fileBytes += static_cast<std::uintmax_t>(n);
            if (s.fileBytes >= s.fileLimit) Rotate(s);
        }
        if (s.echo) std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    // Raised after the lock is released, since a sink that logs or reads the log would otherwise
    // deadlock on the mutex.
    s.sinks.Raise(line);
}

}  // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

std::vector<Log::Line> Log::LinesSince(std::size_t from) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // With 2500 written and 2000 kept, first is 500: a from of 100 is raised to 500, and a from of
    // 2400 skips 1900 kept lines and returns 100.
    std::size_t first = s.written - s.tail.size();
    if (from < first) from = first;
    if (from >= s.written) return {};
    return {s.tail.begin() + static_cast<std::ptrdiff_t>(from - first), s.tail.end()};
}

std::size_t Log::LineCount() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.written;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.tail.clear();
    s.written = 0;
}

Subscription Log::AddSink(std::function<void(const Line&)> sink, bool replayTail) {
    LogState& s = State();
    if (!replayTail) return s.sinks.Subscribe(std::move(sink));
    std::lock_guard lock(s.mutex);
    // The lock is held during the replay, so the sink must not call Log from here.
    for (const Line& line : s.tail) sink(line);
    return s.sinks.Subscribe(std::move(sink));
}

bool Log::SetFile(const std::string& path, std::uintmax_t limit) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    s.fileLimit = limit;
    s.fileBytes = 0;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // Text already in the file counts towards the limit, so a full one rotates at once.
    if (!ec) s.fileBytes = size;
    if (s.file && s.fileBytes >= s.fileLimit) Rotate(s);
    return s.file != nullptr;
}

void Log::SetEcho(bool toStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

}  // namespace engine
