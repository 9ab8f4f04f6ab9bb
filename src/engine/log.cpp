#include "engine/log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<Log::Line> lines;
    std::FILE* file = nullptr;
    bool echo = false;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(Log::Level level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.push_back({level, std::string(text)});
    const char* tag = level == Log::Level::Error ? "error: " : "";
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
    }
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
}

}  // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

std::vector<Log::Line> Log::LinesSince(std::size_t from) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (from >= s.lines.size()) return {};
    return {s.lines.begin() + static_cast<std::ptrdiff_t>(from), s.lines.end()};
}

std::size_t Log::LineCount() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.lines.size();
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    return path.empty() || s.file != nullptr;
}

void Log::SetEcho(bool toStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

}  // namespace engine
