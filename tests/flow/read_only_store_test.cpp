#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "platform/sqlite_store.hpp"
#include "platform/store_test_support.hpp"
#include "support/game_on_file.hpp"

namespace corvain::testing {
namespace {

namespace fs = std::filesystem;

// A player whose data folder became read-only goes on from the stored case and is told that
// nothing will be saved; the other files of the folder say so once each, not at every write.
TEST(ReadOnlyStore, TheGamePlaysOnFromTheStoredCaseAndSaysNothingIsSaved) {
    store_test::TempFolder folder;
    {
        platform::SqliteStore s(folder.Path());
        s.SetInt("Episode 201 unlock", 1);
        s.SetInt("Current Level", 207);
        s.SetInt("Number of levels", 400);
        s.SetInt("points", 9);
        s.Commit();
    }
    store_test::OpenToEveryone(folder.Path());
    fs::permissions(folder.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string path = folder.Path();
    EXPECT_EXIT(
        {
            if (!store_test::DropRootRights()) std::_Exit(3);
            OnFile run(path);
            auto fail = [](const std::string& what) {
                std::fprintf(stderr, "%s\n", what.c_str());
                std::_Exit(1);
            };
            if (run.game->World().ActiveSceneName() != "Episode7")
                fail("the scene is " + run.game->World().ActiveSceneName());
            engine::Object* notice = ScriptRunner::FindPath(run.game->World(), "notice");
            if (!notice) fail("no notice");
            auto* label = notice->FindComponentInChildren<engine::Label>(false);
            if (!label || label->text.find("cannot be written") == std::string::npos)
                fail("the notice says " + (label ? label->text : std::string("nothing")));
            // Every visit re-plans the reminders and every trip to the background rebuilds the
            // helper's notifications: each of their files says once that it cannot be written.
            for (int visit = 0; visit < 3; ++visit) {
                run.game->World().LoadScene("MainMenu");
                run.Frames(70);
                run.game->Background(30);
                run.Frames(1);
            }
            for (const char* file :
                 {"NotificationData.dat", "local-notifications.xml", "helper-notifications.xml"}) {
                int lines = 0;
                for (const auto& line : engine::Log::LinesSince(0))
                    lines +=
                        line.level == engine::Log::Level::Error && line.text.find(file) != std::string::npos;
                if (lines != 1) fail(std::string(file) + " logged " + std::to_string(lines) + " error lines");
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    fs::permissions(folder.Path(), fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace
}  // namespace corvain::testing
