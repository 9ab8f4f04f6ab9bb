/*
 * Writes entries to a save file, reads them back both before and after the commit, and then feeds
 * damaged encodings to the decoder. The write is staged in memory first, and only the commit
 * creates the file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.hpp"
#include "platform/data_files.hpp"
#include "platform/entry_file.hpp"
#include "platform/file_save_package.hpp"
#include "platform/store_test_support.hpp"
#include "reengagement/daily_challenge_tracker.hpp"

namespace corvain {
namespace {

namespace fs = std::filesystem;
using platform::FileSavePackage;

TEST(SaveFile, EntriesSurviveAWriteAndEveryDamageIsRefused) {
    store_test::TempFolder folder;
    FileSavePackage::Entries written{{"daily Notification", DailyChallengeTracker{7, true}.ToXml()},
                                     {"", ""}};
    {
        // The inner block ends this instance before the next one opens the same folder, so the
        // later read can't be served from staged data.
        platform::DataFiles data(folder.Path());
        FileSavePackage files(data);
        ASSERT_TRUE(files.Write("NotificationData", written));
        FileSavePackage::Entries staged;
        ASSERT_TRUE(files.Load("NotificationData", staged)) << "a staged write reads back at once";
        EXPECT_EQ(staged, written);
        EXPECT_FALSE(fs::exists(folder / "NotificationData.dat")) << "and reaches the disk with the commit";
        ASSERT_TRUE(data.Commit());
    }
    EXPECT_TRUE(fs::exists(folder / "NotificationData.dat"));
    platform::DataFiles data(folder.Path());
    FileSavePackage files(data);
    FileSavePackage::Entries read;
    ASSERT_TRUE(files.Load("NotificationData", read));
    EXPECT_EQ(read, written);
    EXPECT_EQ(DailyChallengeTracker::FromXml(read["daily Notification"]), (DailyChallengeTracker{7, true}));

    const std::string good = platform::EncodeEntries(written);
    // Each altered copy differs from the good bytes in one respect: a single flipped bit, the last
    // byte missing, one byte too many, or another value in the fifth byte.
    std::string flipped = good, cut = good.substr(0, good.size() - 1), longer = good + "x";
    flipped[12] ^= 0x20;
    std::string badVersion = good;
    badVersion[4] = 2;
    for (const std::string& bytes : {flipped, cut, longer, badVersion, std::string("CVSF"), std::string()})
        EXPECT_FALSE(platform::DecodeEntries(bytes, read));
}

}  // namespace
}  // namespace corvain
