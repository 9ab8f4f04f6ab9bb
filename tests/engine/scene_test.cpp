/*
 * Checks how a World switches scenes and how it looks objects up by name. The SceneLoad fixture
 * registers two scene builders, loads one and adds a service that is kept across loads; its tests
 * then request loads, step a frame and read the journal. The SceneFind tests build their own
 * worlds and check that searches skip hidden objects and try the current scene before kept ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/lifecycle_probe.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::Ref;
using engine::World;
using engine_test::ErrorsSince;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One step at sixty frames per second. Deferred loads take effect within a step, so the tests
// count steps rather than time.
constexpr double kFrame = 1.0 / 60.0;

// Two scenes, each one root with a probe, plus a service kept across loads.
class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs on every load of this scene, so each load makes a new object and probe,
        // all writing to the fixture's journal.
        world.RegisterScene(
            "MainMenu", [this](World& w) { w.CreateObject("menu")->AddComponent<Probe>(journal, "menu"); });
        world.RegisterScene("LevelMenu", [this](World& w) {
            w.CreateObject("levels")->AddComponent<Probe>(journal, "levels");
        });
        // Loads at once, so the scene is in place before the service is added beside it.
        world.LoadSceneNow("MainMenu");
        service = world.CreateObject("service");
        serviceProbe = service->AddComponent<Probe>(journal, "service");
        // Without this the service would be destroyed along with the first scene on the next load.
        world.KeepAcrossLoads(service);
        // Gets the starts and first frames out of the way, so each test begins with an empty
        // journal and running components.
        world.StepFrame(kFrame);
        journal.Take();
    }

    // Members are destroyed in reverse order, so the journal outlives the world that still reports
    // to it.
    Journal journal;
    World world;
    Object* service = nullptr;
    Probe* serviceProbe = nullptr;
};

TEST_F(SceneLoad, TakesEffectAtTheEndOfTheFrame) {
    // A Ref rather than a plain pointer, because the object is destroyed during the test and must
    // then read as empty.
    Ref<Object> menu(world.Find("menu"));
    // Only records the request: the name, the old objects and the journal stay as they are until
    // the step.
    world.LoadScene("LevelMenu");
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(menu);
    EXPECT_THAT(journal.Take(), IsEmpty());

    world.StepFrame(kFrame);
    // The old scene still gets its frame, then leaves before the new one is built.
    EXPECT_THAT(journal.Take(), ElementsAre("menu.frame", "service.frame", "menu.hide", "menu.destroy",
                                            "levels.create", "levels.show"));
    EXPECT_EQ(world.ActiveSceneName(), "LevelMenu");
    EXPECT_FALSE(menu);
    EXPECT_EQ(world.Find("menu"), nullptr);
    EXPECT_NE(world.Find("levels"), nullptr);

    // The new scene's components start one step after they are shown. They also run ahead of the
    // service, although the service is older: scene objects come before kept ones.
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("levels.start", "levels.frame", "service.frame"));
}

TEST_F(SceneLoad, KeptObjectsSurviveWithTheirState) {
    Ref<Probe> kept(serviceProbe);
    // One after SetUp's single step, so the two steps below must bring it to three. A service
    // created anew would have started again from zero.
    int framesBefore = serviceProbe->frames;
    world.LoadScene("LevelMenu");
    world.StepFrame(kFrame);
    world.LoadScene("MainMenu");
    world.StepFrame(kFrame);

    ASSERT_TRUE(kept);
    EXPECT_EQ(kept.Get(), serviceProbe);
    EXPECT_EQ(serviceProbe->frames, framesBefore + 2);
    EXPECT_TRUE(service->KeptAcrossLoads());
    // Only frames: a kept service is neither hidden nor created again.
    for (const auto& line : journal.Take()) {
        // The scenes' own probes write here as well, so their lines are passed over.
        if (line.starts_with("service.")) {
            EXPECT_EQ(line, "service.frame");
        }
    }
}

TEST_F(SceneLoad, UnknownSceneLogsItsNameAndKeepsTheCurrentScene) {
    Object* menu = world.Find("menu");
    // Taken before the request, so errors logged earlier are not counted.
    std::size_t from = engine::Log::LineCount();
    world.LoadScene("LevelMenuu");
    // The error is there before any step: the name is checked when the load is requested, not when
    // it would take effect.
    EXPECT_THAT(ErrorsSince(from), ElementsAre(HasSubstr("LevelMenuu")));

    world.StepFrame(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
    // The same pointer as before, so the current scene was left alone and not rebuilt.
    EXPECT_EQ(world.Find("menu"), menu);
    EXPECT_THAT(journal.Take(), ElementsAre("menu.frame", "service.frame"));
}

TEST_F(SceneLoad, UnknownSceneDoesNotCancelAnEarlierLoad) {
    world.LoadScene("LevelMenu");
    // The unknown name is turned down without replacing the load already waiting.
    world.LoadScene("Nowhere");
    world.StepFrame(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), "LevelMenu");
}

TEST(SceneFind, FindsOnlyVisibleObjectsSceneFirstThenKept) {
    World world;
    // Created before the other Header, so a search in plain order of creation would return this
    // one.
    Object* kept = world.CreateObject("Header");
    world.KeepAcrossLoads(kept);
    Object* panel = world.CreateObject("Panel");
    Object* header = world.CreateObject("Header", panel);
    Object* hiddenParent = world.CreateObject("HiddenParent");
    Object* underHidden = world.CreateObject("Tip", hiddenParent);
    // Hides Tip through its parent, while Badge below is hidden by its own flag. Find must skip
    // both.
    hiddenParent->SetActive(false);
    Object* hiddenSelf = world.CreateObject("Badge", panel);
    hiddenSelf->SetActive(false);

    EXPECT_EQ(world.Find("Header"), header);
    EXPECT_EQ(world.Find("Tip"), nullptr);
    EXPECT_EQ(world.Find("Badge"), nullptr);
    EXPECT_EQ(world.Find("HiddenParent"), nullptr);
    EXPECT_EQ(world.Find("Nothing"), nullptr);

    // Hiding the panel takes the scene's Header out of the search, which then falls through to the
    // kept one.
    panel->SetActive(false);
    EXPECT_EQ(world.Find("Header"), kept);
    hiddenParent->SetActive(true);
    EXPECT_EQ(world.Find("Tip"), underHidden);
}

TEST(SceneFind, FirstCanvasIsTheFirstVisibleOneSceneFirst) {
    World world;
    EXPECT_EQ(world.FirstCanvas(), nullptr);

    Object* keptCanvas = world.CreateObject("Overlay");
    keptCanvas->AddComponent<engine::Canvas>();
    world.KeepAcrossLoads(keptCanvas);
    // With no canvas in the scene itself, the kept one is the answer.
    EXPECT_EQ(world.FirstCanvas(), keptCanvas);

    Object* hiddenCanvas = world.CreateObject("Hidden");
    hiddenCanvas->AddComponent<engine::Canvas>();
    // Hidden but earlier in the scene than the nested canvas, so it is passed over now and must
    // win once it is shown.
    hiddenCanvas->SetActive(false);
    Object* screen = world.CreateObject("Screen");
    Object* nested = world.CreateObject("Canvas", screen);
    nested->AddComponent<engine::Canvas>();
    // The search goes below the roots: this canvas sits on a child of Screen, and it still comes
    // before the kept canvas.
    EXPECT_EQ(world.FirstCanvas(), nested);

    hiddenCanvas->SetActive(true);
    EXPECT_EQ(world.FirstCanvas(), hiddenCanvas);
}

}  // namespace
