/*
 * Checks that saved entries come back unchanged, that damaged bytes are refused, and that a
 * process killed in mid-save leaves a loadable file. The fixture gives each test an empty folder
 * and removes it afterwards. One test alters a good encoding and decodes the results; the other
 * lets a forked child save in a loop, kills it and loads what is left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.hpp"
#include "platform/file_save_package.hpp"
#include "reengagement/daily_challenge_tracker.hpp"

namespace corvain {
namespace {

namespace fs = std::filesystem;
using platform::FileSavePackage;

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        // The process id and test name keep concurrent runs out of each other's folders.
        folder =
            fs::temp_directory_path() / ("corvain-save-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(SaveFileTest, EntriesSurviveAWriteAndEveryDamageIsRefused) {
    FileSavePackage files(folder.string());
    FileSavePackage::Entries written{{"daily Notification", DailyChallengeTracker{7, true}.ToXml()},
                                     {"", ""}};
    ASSERT_TRUE(files.Write("NotificationData", written));
    EXPECT_TRUE(fs::exists(folder / "NotificationData.dat"));
    FileSavePackage::Entries read;
    ASSERT_TRUE(files.Load("NotificationData", read));
    EXPECT_EQ(read, written);
    EXPECT_EQ(DailyChallengeTracker::FromXml(read["daily Notification"]), (DailyChallengeTracker{7, true}));

    const std::string good = FileSavePackage::Encode(written);
    std::string flipped = good, cut = good.substr(0, good.size() - 1), longer = good + "x";
    flipped[12] ^= 0x20;
    std::string badVersion = good;
    badVersion[4] = 2;
    for (const std::string& bytes : {flipped, cut, longer, badVersion, std::string("CVSF"), std::string()})
        EXPECT_FALSE(FileSavePackage::Decode(bytes, read));
}

TEST_F(SaveFileTest, AKillDuringASaveLeavesTheOldFileOrTheNewOne) {
    FileSavePackage files(folder.string());
    auto version = [](int n) {
        return FileSavePackage::Entries{{"n", std::to_string(n)},
                                        {"pad", std::string(200000, char('a' + n % 26))}};
    };
    ASSERT_TRUE(files.Write("NotificationData", version(0)));
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Ends only by SIGKILL, so the child never returns into the test framework or runs
            // TearDown on the shared folder.
            for (int n = 1;; ++n) files.Write("NotificationData", version(n));
        }
        // From 2 ms in round 0 to 30.5 ms in round 19, so the kills fall at different points of a
        // save.
        usleep(static_cast<useconds_t>(2000 + round * 1500));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        FileSavePackage::Entries read;
        ASSERT_TRUE(files.Load("NotificationData", read)) << "round " << round;
        // The number read back decides the whole expected content, so a file mixing two saves
        // fails here.
        EXPECT_EQ(read, version(std::stoi(read.at("n"))));
    }
}

}  // namespace
}  // namespace corvain
