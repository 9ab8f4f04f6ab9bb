/*
 * Checks the notice that tells the player about trouble with saved progress. The first tests start
 * the game on a real SQLite store in a folder prepared as healthy, damaged or impossible to
 * create, and follow the notice from the first screen into the case. A stub store then feeds
 * chosen troubles to the sentence builder to pin the exact wording. The last test locks the
 * database from a second connection during play and expects the notice to come after enough failed
 * saves and to leave once saving works again.
 */
#include "flow/save_notice.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/null_store.hpp"
#include "platform/sqlite_store.hpp"
#include "platform/store_test_support.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// How the data folder stands when the game starts, and the notice the first screen shows.
struct Folder {
    const char* name;
    // Runs in SetUp before the store is constructed, so the damage is already in place when the
    // store first opens the folder.
    std::function<std::string(const store_test::TempFolder&)> prepare;  // returns the data folder
    const char* notice;  // how the notice begins; empty: no notice
};

void PrintTo(const Folder& c, std::ostream* os) { *os << c.name; }

class SaveNoticeShown : public GameFixture, public ::testing::WithParamInterface<Folder> {
protected:
    // The base class has already made a game on its own store. That game is ended before the new
    // one is built, and the store pointer is cleared so that tests here do not reach for the
    // earlier store.
    void SetUp() override {
        GameFixture::SetUp();
        game.reset();
        store = nullptr;
        game = std::make_unique<Game>(std::make_unique<platform::SqliteStore>(GetParam().prepare(temp)));
    }
    store_test::TempFolder temp;
};

TEST_P(SaveNoticeShown, OnTheFirstScreenAboveEveryScreenUntilClosed) {
    const Folder& c = GetParam();
    game->Start();
    Frames(1);
    if (std::string(c.notice).empty()) {
        EXPECT_FALSE(Visible("notice"));
        return;
    }
    ASSERT_TRUE(Visible("notice"));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The rest of the text names a file or folder that depends on the run.
    EXPECT_EQ(Text("notice/message").rfind(c.notice, 0), 0u) << Text("notice/message");

    // Lets the one-second boot delay pass, so the notice has to survive the change from the boot
    // scene to Episode1.
    Seconds(1.0);
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Episode1");
    EXPECT_TRUE(Visible("notice")) << "the case opening does not take it away";
    Press("notice/btnClose");
    Frames(1);
    EXPECT_FALSE(Visible("notice"));
    Press("btnNext");  // the screen plays on
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveNoticeShown,
    ::testing::Values(Folder{"a_healthy_folder",
                             [](const store_test::TempFolder& tmp) { return tmp / "data"; }, ""},
                      Folder{"a_damaged_file",
                             [](const store_test::TempFolder& tmp) {
                                 std::filesystem::create_directories(tmp / "data");
                                 // A SQLite file begins with a fixed header, so 4096 bytes of x
                                 // cannot be opened as a database.
                                 store_test::WriteFile(tmp / "data/prefs.sqlite3", std::string(4096, 'x'));
                                 return tmp / "data";
                             },
                             "Saved progress was damaged and has been set aside as "},
                      Folder{"a_folder_that_cannot_be_made",
                             [](const store_test::TempFolder& tmp) {
                                 // A plain file stands where the parent folder would have to be,
                                 // so creating the data folder fails whatever rights the user has.
                                 store_test::WriteFile(tmp / "plain-file", "not a folder");
                                 return tmp / "plain-file/data";
                             },
                             "Progress can't be saved on this device: the folder "}),
    [](const auto& row) { return std::string(row.param.name); });

// A store that reports the two troubles it is given and keeps nothing.
class TroubledStore final : public platform::NullStore {
public:
    // An empty string stands for no trouble of that kind and adds no sentence.
    TroubledStore(std::string aside, std::string reason)
        : aside_(std::move(aside)), reason_(std::move(reason)) {}
    std::string NotSavedReason() const override { return reason_; }
    std::string SetAsideAs() const override { return aside_; }

private:
    std::string aside_, reason_;
};

// A damaged file set aside and a fresh one that cannot be made: the player is told both, each
// on its own line, in the shown notice.
class SaveNoticeText : public SaveNoticeShown {};

// Starts from a damaged file only to have a notice on screen, then replaces its text once per row.
// When both troubles are given, the file set aside comes first and the reason second, with a line
// break between them and none after the last.
TEST_P(SaveNoticeText, TellsEveryTroubleTheStoreReportsEachOnItsOwnLine) {
    struct {
        const char* aside;
        const char* reason;
        const char* text;
    } rows[] = {
        {"", "", ""},
        {"prefs.sqlite3.bad", "", "Saved progress was damaged and has been set aside as prefs.sqlite3.bad."},
        {"", "the disk is full", "Progress can't be saved on this device: the disk is full"},
        {"prefs.sqlite3.bad", "the disk is full",
         "Saved progress was damaged and has been set aside as prefs.sqlite3.bad.\n"
         "Progress can't be saved on this device: the disk is full"},
    };
    game->Start();
    Frames(1);
    ASSERT_TRUE(Visible("notice"));
    auto* notice = Find("notice")->GetComponent<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    for (const auto& row : rows) {
        notice->Say(SaveNotice::SentencesFor(TroubledStore(row.aside, row.reason)));
        EXPECT_EQ(Text("notice/message"), row.text) << row.aside << " / " << row.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    DamagedFile, SaveNoticeText,
    ::testing::Values(Folder{"a_damaged_file",
                             [](const store_test::TempFolder& tmp) {
                                 std::filesystem::create_directories(tmp / "data");
                                 store_test::WriteFile(tmp / "data/prefs.sqlite3", std::string(4096, 'x'));
                                 return tmp / "data";
                             },
                             "Saved progress was damaged and has been set aside as "}),
    [](const auto& row) { return std::string(row.param.name); });

// Another program takes the store's lock during play: the frames go on, after a few seconds
// the notice says so, and it goes by itself once the game saves again.
using HeldStore = GameFixture;

// Builds the game on a real file, since a lock needs a database that a second connection can open.
TEST_F(HeldStore, IsToldOfAfterAFewSecondsUntilTheGameSavesAgain) {
    store_test::TempFolder temp;
    game.reset();
    game = std::make_unique<Game>(std::make_unique<platform::SqliteStore>(temp.Path()));
    game->Start();
    Seconds(1.0);
    Frames(1);
    ASSERT_EQ(world().ActiveSceneName(), "Episode1");
    ASSERT_FALSE(Visible("notice"));
    store_test::RawDb other(temp / platform::SqliteStore::kFileName);
    // Takes SQLite's write lock at once, without waiting for a first write, so the game's commits
    // fail from the next frame on.
    other.Exec("BEGIN IMMEDIATE");
    auto playFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game->Store().SetInt("frame", i);  // every frame has something to save
            Frames(1);
        }
    };
    // With one save tried per frame, this stops 10 short of the limit and the next 20 frames carry
    // the count 10 past it, so the test does not hang on the exact frame.
    playFrames(platform::SqliteStore::kHeldCommitsBeforeNotice - 10);
    EXPECT_FALSE(Visible("notice")) << "a moment's lock is nothing to tell";
    playFrames(20);
    ASSERT_TRUE(Visible("notice"));
    EXPECT_NE(Text("notice/message").find("in use by another program"), std::string::npos)
        << Text("notice/message");
    other.Exec("ROLLBACK");
    // The counter starts again at 0, so two frames write 0 and then 1.
    playFrames(2);
    EXPECT_FALSE(Visible("notice"));
    // Reads through the other connection, which proves that the last value reached the file and
    // not just the game's memory.
    EXPECT_EQ(other.One("SELECT value FROM prefs WHERE key = 'frame'"), "1");
}

}  // namespace
}  // namespace corvain::testing
