#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/subscription.hpp"

namespace engine {

// The debug log: plain log and error lines. Memory keeps only the last kTailLines lines (what
// the script runner and short tests read back); a sink sees every line as it is written, and a
// file sink and stderr can be switched on by the front end. The file is rotated: once it holds
// the size limit it becomes "<path>.1" (replacing the one before) and a fresh file starts.
class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };
    static constexpr std::size_t kTailLines = 2000;
    static constexpr std::uintmax_t kFileLimit = 1 << 20;

    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // Copies of the kept lines from index `from` on (indices count every line ever written,
    // so lines that left the tail are simply not there); thread-safe.
    static std::vector<Line> LinesSince(std::size_t from);
    // Every line written so far (since Clear), kept or not.
    static std::size_t LineCount();
    static void Clear();

    // Calls `sink` with every later line, on the writing thread, while the subscription is kept;
    // with replayTail first with the lines memory still holds.
    [[nodiscard]] static Subscription AddSink(std::function<void(const Line&)> sink, bool replayTail = false);

    // Appends every later line to this file (empty path: no file), rotating it at `limit`
    // bytes. Returns false if it cannot open.
    static bool SetFile(const std::string& path, std::uintmax_t limit = kFileLimit);
    static void SetEcho(bool toStderr);
};

}  // namespace engine
