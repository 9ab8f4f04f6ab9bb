#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "episodes/level_controller.hpp"
#include "support/game_fixture.hpp"

namespace corvain {
namespace {

using testing::GameFixture;

// What a long session holds: objects and their components in the tree, the local notifications
// the reminders keep, the helper's notifications, the sequences under way and the log.
struct Held {
    std::size_t objects = 0, components = 0, notifications = 0;
    friend bool operator==(const Held&, const Held&) = default;
};

class Visits : public GameFixture {
protected:
    Held Count() {
        Held held;
        std::vector<const engine::Object*> stack;
        for (engine::Object* root : world().Roots()) stack.push_back(root);
        while (!stack.empty()) {
            const engine::Object* o = stack.back();
            stack.pop_back();
            ++held.objects;
            held.components += o->Components().size();
            for (std::size_t i = 0; i < o->ChildCount(); ++i) stack.push_back(o->Child(i));
        }
        held.notifications = game->Notifications().Kept();
        return held;
    }
};

void PrintTo(const Held& h, std::ostream* os) {
    *os << h.objects << " objects, " << h.components << " components, " << h.notifications
        << " notifications";
}

// Each visit of the main menu re-plans the four reminders: the ones it cancels are let go, so a
// thousand visits hold what a hundred do (by then the banner, made once, has loaded).
TEST_F(Visits, AThousandMainMenuVisitsHoldWhatAHundredDo) {
    Boot();
    Held early;
    for (int visit = 1; visit <= 1000; ++visit) {
        Open("MainMenu");
        Frames(2);
        if (visit == 100) early = Count();
    }
    EXPECT_EQ(Count(), early);
    EXPECT_EQ(early.notifications, 4u);
}

// Cases opened one after another from the list hold no more after a thousand than after a hundred.
TEST_F(Visits, AThousandCasesOpenedFromTheListHoldWhatAHundredDo) {
    Boot();
    Held early;
    for (int load = 1; load <= 1000; ++load) {
        Open("LevelMenu");
        Frames(1);
        LevelController* list = LevelController::instance.Get();
        ASSERT_NE(list, nullptr);
        list->OpenLevelScreen(201 + load % 5);
        Frames(2);
        ASSERT_EQ(world().ActiveSceneName(), "Episode" + std::to_string(1 + load % 5));
        if (load == 100) early = Count();
    }
    EXPECT_EQ(Count(), early);
}

// The reminders re-planned at each visit reach the disk from a thread of the files' own: the
// game's frame never waits for a sync.
TEST(VisitsOnDisk, TheMainMenuWritesTheRemindersOffTheGameThread) {
    engine::StaticState::ResetAll();
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    const std::string folder = ::testing::TempDir() + "corvain-visits-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    {
        Game game(std::make_unique<platform::InMemoryStore>(), folder);
        game.Device().language = "English";
        game.World().LoadSceneNow("MainMenu");
        for (int i = 0; i < 3; ++i) {
            game.Settle();
            game.World().StepFrame(Game::kFrame);
        }
        game.Settle();
        EXPECT_TRUE(std::filesystem::exists(folder + "/NotificationData.dat"));
        EXPECT_NE(game.Files().LastWriter(), std::thread::id()) << "nothing was written";
        EXPECT_NE(game.Files().LastWriter(), std::this_thread::get_id())
            << "the game's thread wrote the files";
    }
    engine::StaticState::ResetAll();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace corvain
