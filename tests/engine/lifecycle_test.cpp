/*
 * Checks the order in which a World calls component hooks, using Probe components that write each
 * hook they hear into a Journal. Each step of a test does one thing to the world, then compares
 * what Take returns. Take also empties the journal, so an expectation covers just the hooks since
 * the previous Take, and moving one changes what the next must list. The cases go from a single
 * object through trees, reparenting and destruction to scene and prefab building, and end with the
 * application-wide background and quit hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/lifecycle_probe.hpp"
#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::World;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One sixtieth, the step length handed to StepFrame. The expectations count steps, so none of them
// depends on the exact value.
constexpr double kFrame = 1.0 / 60.0;

TEST(Lifecycle, VisibleObjectRunsTheWholeOrder) {
    Journal journal;
    World world;
    Object* object = world.CreateObject("panel");
    // Create and show both run inside AddComponent when the object is visible, so the journal
    // holds them before any frame is stepped.
    object->AddComponent<Probe>(journal, "p");
    EXPECT_THAT(journal.Take(), ElementsAre("p.create", "p.show"));

    // Start waits for the first step and comes just ahead of that step's frame hook. The second
    // step brings the frame hook alone.
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("p.start", "p.frame"));
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("p.frame"));

    object->SetActive(false);
    EXPECT_THAT(journal.Take(), ElementsAre("p.hide"));
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), IsEmpty());

    // Shown again: no second create or start.
    object->SetActive(true);
    // The next Take covers two actions: the show comes from SetActive and the frame from this
    // step.
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("p.show", "p.frame"));

    // A deferred destroy lets the frame finish first.
    world.Destroy(object);
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("p.frame", "p.hide", "p.destroy"));
    // One more step shows that the destroyed component gets no further hooks.
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST(Lifecycle, HiddenObjectIsCreatedButNotShownOrStartedUntilVisible) {
    Journal journal;
    World world;
    Object* object = world.CreateObject("panel");
    // Hidden before the component is added, so creation is tested apart from showing.
    object->SetActive(false);
    object->AddComponent<Probe>(journal, "p");
    EXPECT_THAT(journal.Take(), ElementsAre("p.create"));

    // Advances by a whole second instead of one frame, so a start that was merely delayed would
    // still turn up in the journal.
    world.Advance(1.0);
    EXPECT_THAT(journal.Take(), IsEmpty());

    object->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("p.show"));
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("p.start", "p.frame"));
}

TEST(Lifecycle, VisibilityFollowsEveryAncestor) {
    Journal journal;
    World world;
    Object* root = world.CreateObject("root");
    Object* mid = world.CreateObject("mid", root);
    Object* leaf = world.CreateObject("leaf", mid);
    Object* off = world.CreateObject("off", mid);
    // Two separate causes of hiding: this object by its own flag, and the whole tree through the
    // root. Showing the root later must bring back mid and leaf but not this one.
    off->SetActive(false);
    root->SetActive(false);
    mid->AddComponent<Probe>(journal, "mid");
    leaf->AddComponent<Probe>(journal, "leaf");
    off->AddComponent<Probe>(journal, "off");
    EXPECT_THAT(journal.Take(), ElementsAre("mid.create", "leaf.create", "off.create"));

    // Toggling a child under a hidden ancestor changes nothing it can see.
    leaf->SetActive(false);
    // The leaf's own flag is true again here, yet Visible stays false because the root is still
    // inactive.
    leaf->SetActive(true);
    EXPECT_FALSE(leaf->Visible());
    EXPECT_THAT(journal.Take(), IsEmpty());

    root->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("mid.show", "leaf.show"));
    // Pending starts all run before the first frame hook, so the result is two starts and then two
    // frames, not start and frame per component.
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("mid.start", "leaf.start", "mid.frame", "leaf.frame"));

    // Hiding an ancestor hides the components below it, not those already hidden.
    mid->SetActive(false);
    EXPECT_THAT(journal.Take(), ElementsAre("mid.hide", "leaf.hide"));
    EXPECT_FALSE(leaf->Visible());
    // ActiveSelf reports the object's own flag, which hiding an ancestor leaves alone. That is how
    // the leaf comes back by itself when mid is shown again.
    EXPECT_TRUE(leaf->ActiveSelf());
    // Everything below was already hidden by mid, so switching the root off and on again changes
    // no component's visibility and calls no hook.
    root->SetActive(false);
    EXPECT_THAT(journal.Take(), IsEmpty());

    root->SetActive(true);
    EXPECT_THAT(journal.Take(), IsEmpty());
    mid->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("mid.show", "leaf.show"));

    off->SetActive(true);
    // This component was created long ago but never shown, so its start is still owed and comes
    // before any frame hook. Its frame hook then runs last, after mid and leaf.
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("off.show", "off.start", "mid.frame", "leaf.frame", "off.frame"));
}

TEST(Lifecycle, MovingUnderAHiddenParentHidesAndBackShows) {
    Journal journal;
    World world;
    Object* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    Object* object = world.CreateObject("object");
    object->AddComponent<Probe>(journal, "p");
    journal.Take();

    // Visibility is worked out again on a move: the object's own flag never changes, but its new
    // parent is inactive.
    object->SetParent(hidden, false);
    EXPECT_THAT(journal.Take(), ElementsAre("p.hide"));
    // With no parent there is no hidden ancestor left, so the component is shown without a second
    // create.
    object->SetParent(nullptr, false);
    EXPECT_THAT(journal.Take(), ElementsAre("p.show"));
}

TEST(Lifecycle, DestroyHidesVisibleComponentsBeforeDestroyingAny) {
    Journal journal;
    World world;
    Object* parent = world.CreateObject("parent");
    Object* child = world.CreateObject("child", parent);
    Object* hiddenChild = world.CreateObject("hiddenChild", parent);
    hiddenChild->SetActive(false);
    parent->AddComponent<Probe>(journal, "parent");
    child->AddComponent<Probe>(journal, "child");
    hiddenChild->AddComponent<Probe>(journal, "hiddenChild");
    world.StepFrame(kFrame);
    journal.Take();

    // Two passes over the tree: every visible component is hidden first, then all are destroyed,
    // parent before children. An OnHide can therefore still reach its relatives. The hidden child
    // was never shown, so it gets a destroy without a hide.
    world.DestroyNow(parent);
    EXPECT_THAT(journal.Take(), ElementsAre("parent.hide", "child.hide", "parent.destroy", "child.destroy",
                                            "hiddenChild.destroy"));
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST(Lifecycle, SceneBuilderCreatesComponentsOnceTheWholeTreeIsBuilt) {
    Journal journal;
    World world;
    Object* foundInCreate = nullptr;
    world.RegisterScene("Case", [&](World& w) {
        Object* root = w.CreateObject("root");
        Object* first = w.CreateObject("first", root);
        auto* probe = first->AddComponent<Probe>(journal, "first");
        // Setting the callback after AddComponent works only because creation is held back while a
        // scene builder runs. On a live object OnCreate would already have run inside
        // AddComponent, with this callback still empty.
        probe->onCreate = [&](Probe& self) { foundInCreate = self.GetObject().Parent()->FindChild("later"); };
        // Made after the probe, so finding it from the probe's OnCreate proves that creation
        // waited for the rest of the tree.
        Object* later = w.CreateObject("later", root);
        later->AddComponent<Probe>(journal, "later");
        // Marks the end of the builder; any create hook listed before it would have run too early.
        journal.Add("built");
    });

    world.LoadSceneNow("Case");
    EXPECT_THAT(journal.Take(),
                ElementsAre("built", "first.create", "first.show", "later.create", "later.show"));
    // Checked first because two null pointers would also compare equal below.
    ASSERT_NE(foundInCreate, nullptr);
    EXPECT_EQ(foundInCreate, world.Find("later"));
}

TEST(Lifecycle, PrefabCopyCreatesComponentsOnceTheCopyIsInPlace) {
    Journal journal;
    World world;
    Object* shownParent = world.CreateObject("shown");
    Object* hiddenParent = world.CreateObject("hidden");
    hiddenParent->SetActive(false);

    Object* siblingSeen = nullptr;
    Object* parentSeen = nullptr;
    engine::Prefab prefab{"card", [&](Object& root) {
                              auto* probe = root.AddComponent<Probe>(journal, "card");
                              probe->onCreate = [&](Probe& self) {
                                  // FindChild is called on the card's own object, so what it looks
                                  // up is a child of the copy's root.
                                  siblingSeen = self.GetObject().FindChild("label");
                                  parentSeen = self.GetObject().Parent();
                              };
                              // Added after the probe, so OnCreate can find it only if creation
                              // waits for the builder to return.
                              root.GetWorld().CreateObject("label", &root);
                              journal.Add("built");
                          }};

    Object* copy = world.Instantiate(prefab, shownParent, false);
    EXPECT_THAT(journal.Take(), ElementsAre("built", "card.create", "card.show"));
    EXPECT_EQ(siblingSeen, copy->FindChild("label"));
    // The copy was already attached to its parent when OnCreate ran, so a component can rely on
    // Parent there.
    EXPECT_EQ(parentSeen, shownParent);

    // The builder runs again for each copy, and the callback overwrites parentSeen. Under a hidden
    // parent the copy is created but not shown.
    world.Instantiate(prefab, hiddenParent, false);
    EXPECT_THAT(journal.Take(), ElementsAre("built", "card.create"));
    EXPECT_EQ(parentSeen, hiddenParent);
}

TEST(AppHooks, BackgroundAndForegroundComeInFocusOrder) {
    Journal journal;
    World world;
    world.CreateObject("service")->AddComponent<Probe>(journal, "p");
    int backgroundEvents = 0;
    auto subscription = world.onBackground.Subscribe([&] { ++backgroundEvents; });
    // Uses up the create, show, start and first frame, so the journal below holds application
    // hooks alone.
    world.StepFrame(kFrame);
    journal.Take();

    // Focus is lost before the background hook; on return the order is mirrored, with foreground
    // first and focus last.
    world.EnterBackground();
    EXPECT_THAT(journal.Take(), ElementsAre("p.focus(false)", "p.background"));
    EXPECT_TRUE(world.InBackground());
    // A repeated call while already in the background is ignored, both for the component hooks and
    // for the subscribers' event.
    world.EnterBackground();
    EXPECT_THAT(journal.Take(), IsEmpty());
    EXPECT_EQ(backgroundEvents, 1);

    // No frames run while in the background.
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), IsEmpty());

    world.EnterForeground();
    EXPECT_THAT(journal.Take(), ElementsAre("p.foreground", "p.focus(true)"));
    world.EnterForeground();
    EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST(AppHooks, QuitRunsOnce) {
    Journal journal;
    World world;
    world.CreateObject("service")->AddComponent<Probe>(journal, "p");
    int quitEvents = 0;
    auto subscription = world.onQuit.Subscribe([&] { ++quitEvents; });
    journal.Take();

    world.RunQuit();
    // The second call must reach neither the component nor the subscriber, so both are counted.
    world.RunQuit();
    EXPECT_THAT(journal.Take(), ElementsAre("p.quit"));
    EXPECT_EQ(quitEvents, 1);
}

}  // namespace
