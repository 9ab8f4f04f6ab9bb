/*
 * Seeds a store with case 207, takes write permission from its folder and starts the game there in
 * a child process. The child drops root rights first, because root may write whatever the
 * permission bits say. It then checks the scene and the notice and reports through its exit code,
 * which the parent compares with 0. The permissions are changed before the child starts and given
 * back once it has ended.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui.hpp"
#include "platform/sqlite_store.hpp"
#include "platform/store_test_support.hpp"
#include "support/game_on_file.hpp"

namespace corvain::testing {
namespace {

namespace fs = std::filesystem;

// A player whose data folder became read-only goes on from the stored case and is told that
// nothing will be saved.
TEST(ReadOnlyStore, TheGamePlaysOnFromTheStoredCaseAndSaysNothingIsSaved) {
    store_test::TempFolder folder;
    {
        // The scope closes the store once the values are committed, so the game later opens a file
        // that nobody else holds.
        platform::SqliteStore s(folder.Path());
        s.SetInt("Episode 201 unlock", 1);
        s.SetInt("Current Level", 207);
        s.SetInt("Number of levels", 400);
        s.SetInt("points", 9);
        s.Commit();
    }
    store_test::OpenToEveryone(folder.Path());
    // Comes after the seeding, which needs a writable folder, and after OpenToEveryone, so that
    // nothing later hands the write bits back. They go for owner, group and others, whichever user
    // the child ends up as.
    fs::permissions(folder.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string path = folder.Path();
    // The body runs in a child process, so the dropped rights end with it and the parent can still
    // restore the folder. Exit code 3 means the rights could not be dropped, 1 means a check
    // failed, and 0 is the only success. Leaving through _Exit skips destructors, so the running
    // game is not torn down.
    EXPECT_EXIT(
        {
            if (!store_test::DropRootRights()) std::_Exit(3);
            OnFile run(path);
            auto fail = [](const std::string& what) {
                // The reason goes to stderr because an exit code alone would not tell which check
                // failed.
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
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Removing files from a folder takes write permission on it, so this must come before the
    // temporary folder is cleaned up. A failed EXPECT_EXIT does not end the test, so this line is
    // still reached.
    fs::permissions(folder.Path(), fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace
}  // namespace corvain::testing
