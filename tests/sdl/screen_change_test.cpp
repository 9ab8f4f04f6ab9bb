#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/script_runner.hpp"
#include "engine/sdl/backend.hpp"
#include "engine/ui.hpp"
#include "support/window_game.hpp"

namespace corvain {
namespace {

using testing::WindowGame;

// A press to what it opens, counted in frames of the window: a new screen is up in the frame it
// starts in, whole, and a page turn shows its whole page in its first frame. Every screen's text
// fits the renderer's budget here, as on a machine fast enough for it; the path for one that
// does not is the renderer's own test.
class ScreenChange : public WindowGame {
protected:
    void SetUp() override {
        WindowGame::SetUp();
        frontend->Backend().Renderer().SetPrepareBudget(1.0);
        Run("offline off\nwait 1\nframes 1\nexpect-scene Episode1\nwait 0.4\npress btnClose\nwait 0.5\n");
    }
    void Run(const std::string& script) {
        ScriptRunner runner(*game, *frontend);
        ASSERT_EQ(runner.Run(script, "change.txt"), 0) << script;
    }
    // What the window shows now, without drawing anything.
    std::vector<std::uint32_t> Shown() {
        engine::sdl::Backend& backend = frontend->Backend();
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        SDL_SetRenderTarget(backend.GetWindow().Renderer(), backend.Renderer().Target());
        EXPECT_TRUE(backend.GetWindow().ReadPixels(pixels, w, h));
        SDL_SetRenderTarget(backend.GetWindow().Renderer(), nullptr);
        return pixels;
    }
    // Frames after the one `press` ran in until the window shows what it opened (0: that frame
    // itself); what it shows then is what drawing the whole state shows. `opened` tells it is up.
    int FramesUntilShown(const std::string& press, const std::string& scene,
                         const std::function<bool()>& opened = {}) {
        const std::vector<std::uint32_t> before = Shown();
        Run(press + "\n");
        engine::sdl::Backend& backend = frontend->Backend();
        for (int frames = 0; frames <= 20; ++frames) {
            if (frames > 0) frontend->Frame();
            if (world().ActiveSceneName() != scene || backend.Renderer().Holding() || !backend.Presented() ||
                (opened && !opened()))
                continue;
            const std::vector<std::uint32_t> shown = Shown();
            EXPECT_NE(shown, before) << press;
            std::vector<std::uint32_t> whole;
            int w = 0, h = 0;
            EXPECT_TRUE(backend.Capture(whole, w, h));
            EXPECT_EQ(shown, whole) << press << ": the first frame shown is not the whole screen";
            return frames;
        }
        ADD_FAILURE() << press << " never showed " << scene;
        return -1;
    }
    static const engine::Label* LabelOf(const engine::Object* object) {
        return object ? object->FindComponentInChildren<engine::Label>(false) : nullptr;
    }
};

TEST_F(ScreenChange, EachScreenIsUpWholeWithinTwoFramesOfThePress) {
    // The list's tiles come 0.01 s after it is made, and the "More games" buttons among them
    // take their text 0.01 s after they show: in its second frame.
    EXPECT_EQ(FramesUntilShown("key back", "LevelMenu"), 2) << "case to list";
    Run("wait 1");
    EXPECT_EQ(FramesUntilShown("press episode-201", "Episode1"), 1) << "list to case";
    Run("wait 1");
    EXPECT_EQ(FramesUntilShown("press btnEpisodes", "LevelMenu"), 2) << "the header's list button";
    Run("wait 1\nkey back\nwait 1");
    // The menu hands over to the list 0.05 s (three frames) after the press, for its exit animation.
    EXPECT_EQ(FramesUntilShown("press btnEpisodes", "LevelMenu"), 3 + 2) << "main menu to list";
}

// The page's typing and the back button's label (which appears with page 2) begin in the frame after
// the press, and that frame is the first to show the new page: whole.
TEST_F(ScreenChange, APageTurnShowsTheWholePageInItsFirstFrame) {
    Run("tap 540 1000\nwait 0.2");  // the whole first page, then past the guard
    const auto turned = [this] {
        const engine::Object* page = world().Find("page-2");
        return page && page->Visible();
    };
    EXPECT_EQ(FramesUntilShown("press btnNext", "Episode1", turned), 1);
    const engine::Label* back = LabelOf(world().Find("btnBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->text.empty()) << "the back button came up without its label";
    const engine::Label* story = LabelOf(world().Find("page-2"));
    ASSERT_NE(story, nullptr);
    EXPECT_FALSE(story->text.empty()) << "the page came up with its text panel empty";
}

}  // namespace
}  // namespace corvain
