#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: plain log and error lines. Every line is kept in memory (tests and the script
// runner read it back); a file sink and stderr can be switched on by the front end.
class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // Copies of the lines from index `from` on; thread-safe.
    static std::vector<Line> LinesSince(std::size_t from);
    static std::size_t LineCount();
    static void Clear();

    // Appends every later line to this file (empty path: no file). Returns false if it cannot open.
    static bool SetFile(const std::string& path);
    static void SetEcho(bool toStderr);
};

}  // namespace engine
