/*
 * Makes real filesystem entries in a fresh temporary folder and reads each through ReadRegularFile
 * with a limit of 100 bytes, checking the status and then the bytes or the reason. A row's maker
 * runs just before its own read, so the entries gather in one folder, which is removed after the
 * last check.
 */
#include "engine/read_file.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    std::function<std::string(const std::string& folder)> make;  // returns the path to read
    FileRead::Status status;
    const char* text;  // the bytes read, or words of the reason
};

// Only a regular file within the limit is read; nothing else blocks, or reads past the limit.
TEST(ReadRegularFile, ReadsOnlyARegularFileWithinTheLimit) {
    std::string pattern = (fs::temp_directory_path() / "corvain-read-XXXXXX").string();
    // mkdtemp replaces the six X's in the string's own buffer, so the folder's name can be copied
    // only after this call.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::string folder = pattern;
    constexpr std::uintmax_t kLimit = 100;
    auto file = [](const std::string& path, const std::string& bytes) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed on to be read.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const Case cases[] = {
        {"a file", [&](const std::string& f) { return file(f + "/a", "bytes"); }, FileRead::Status::Read,
         "bytes"},
        {"an empty file", [&](const std::string& f) { return file(f + "/e", ""); }, FileRead::Status::Read,
         ""},
        {"a file of exactly the limit",
         [&](const std::string& f) { return file(f + "/l", std::string(kLimit, 'x')); },
         FileRead::Status::Read, nullptr},
        {"a link to a file",
         [&](const std::string& f) {
             fs::create_symlink(file(f + "/target", "linked"), f + "/link");
             return f + "/link";
         },
         FileRead::Status::Read, "linked"},
        {"nothing there", [](const std::string& f) { return f + "/missing"; }, FileRead::Status::Missing, ""},
        {"a folder", [](const std::string& f) { return f; }, FileRead::Status::Refused, "not a regular file"},
        {"a pipe nobody writes",
         [](const std::string& f) {
             // Opening a pipe for reading in the ordinary way waits for a writer, so a reader that
             // did so would hang here.
             mkfifo((f + "/pipe").c_str(), 0644);
             return f + "/pipe";
         },
         FileRead::Status::Refused, "not a regular file"},
        {"a link to a device that never ends",
         [](const std::string& f) {
             // The device reports a size of 0, so a check of the size alone would let an endless
             // read begin.
             fs::create_symlink("/dev/zero", f + "/zero");
             return f + "/zero";
         },
         FileRead::Status::Refused, "not a regular file"},
        {"a file one byte too long",
         [&](const std::string& f) { return file(f + "/long", std::string(kLimit + 1, 'x')); },
         FileRead::Status::Refused, "101 bytes; at most 100 are read"},
    };
    for (const Case& c : cases) {
        const FileRead read = ReadRegularFile(c.make(folder), kLimit);
        EXPECT_EQ(read.status, c.status) << c.name << ": " << read.error;
        // A null text marks the row at the limit; its length is checked after the loop, on the
        // file that row left behind.
        if (c.status == FileRead::Status::Read && c.text) {
            EXPECT_EQ(read.bytes, c.text) << c.name;
        }
        if (c.status == FileRead::Status::Refused) {
            EXPECT_NE(read.error.find(c.text), std::string::npos) << c.name << ": " << read.error;
            EXPECT_TRUE(read.bytes.empty()) << c.name;
        }
    }
    EXPECT_EQ(ReadRegularFile(folder + "/l", kLimit).bytes.size(), kLimit);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
