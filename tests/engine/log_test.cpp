/*
 * Checks that Log keeps a bounded number of lines in memory and rotates its file by size, while a
 * LogCapture holds on to every line. Log is static and shared by the whole process, so the first
 * test clears it before counting. The second writes real files in a temporary directory of its own
 * and removes it at the end.
 */
#include "engine/log.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log_capture.hpp"

namespace {

using engine::Log;

// Memory holds a bounded tail, counted in lines ever written; a capture sees every line.
TEST(Log, MemoryKeepsTheLastLinesAndACaptureKeepsThemAll) {
    // Starts the count at zero, so the number in each line's text is also its index.
    Log::Clear();
    engine::LogCapture capture;
    // Overfills memory by 500 lines, so the oldest ones must be dropped.
    const std::size_t written = Log::kTailLines + 500;
    for (std::size_t i = 0; i < written; ++i) Log::Info("line " + std::to_string(i));
    Log::Error("last");

    EXPECT_EQ(Log::LineCount(), written + 1);
    auto kept = Log::LinesSince(0);
    ASSERT_EQ(kept.size(), Log::kTailLines);
    EXPECT_EQ(kept.front().text, "line " + std::to_string(written + 1 - Log::kTailLines));
    EXPECT_EQ(kept.back().text, "last");
    EXPECT_EQ(kept.back().level, Log::Level::Error);
    // Indexes count lines ever written, not positions in memory. Starting at written - 1 gives the
    // final info line and the error.
    auto fromIndex = Log::LinesSince(written - 1);
    ASSERT_EQ(fromIndex.size(), 2u);
    EXPECT_EQ(fromIndex.front().text, "line " + std::to_string(written - 1));

    auto all = capture.Lines();
    ASSERT_EQ(all.size(), written + 1);
    EXPECT_EQ(all.front().text, "line 0");
    // Drops the oldest lines from the capture, leaving just the error.
    capture.Drop(written);
    EXPECT_EQ(capture.Lines().front().text, "last");

    engine::LogCapture late(true);
    EXPECT_EQ(late.Lines().size(), Log::kTailLines) << "a capture may start from what memory holds";
}

// The file turns over at its limit: one previous file, and neither grows past the limit.
TEST(Log, TheFileRotatesAtItsLimitKeepingOnePreviousFile) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("corvain-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "corvain.log").string();
    constexpr std::uintmax_t kLimit = 1000;
    {
        // Leaves 991 bytes, so the first new line of 31 bytes would pass 1000. Rotation has to
        // count what the file already holds.
        std::ofstream(path) << std::string(kLimit - 10, 'x') << "\n";  // a file from an earlier run
    }
    ASSERT_TRUE(Log::SetFile(path, kLimit));
    // Writes about 3190 bytes, over three times the limit, so the file turns over more than once
    // and a second old file would have had the chance to appear.
    for (int i = 0; i < 100; ++i) Log::Info("a line of about thirty bytes " + std::to_string(i));
    Log::SetFile("");

    EXPECT_TRUE(fs::exists(path + ".1"));
    EXPECT_FALSE(fs::exists(path + ".2"));
    EXPECT_LT(fs::file_size(path), kLimit);
    EXPECT_LE(fs::file_size(path + ".1"), kLimit + 40);
    std::ifstream current(path);
    std::string last, line;
    while (std::getline(current, line)) last = line;
    EXPECT_EQ(last, "a line of about thirty bytes 99");
    fs::remove_all(dir);
}

}  // namespace
