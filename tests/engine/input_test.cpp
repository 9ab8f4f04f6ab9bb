/*
 * Drives a world's input by hand and checks what its controls make of it: which button a tap
 * reaches, when a press is refused, and how pointer, touch and wheel state ages from frame to
 * frame. The Taps fixture turns canvas points into screen pixels and steps one frame after the
 * press and one after the release, while button listeners write their names into one shared list
 * that the tests compare in order. PressGuard builds on it with controls that appear at a known
 * time. Presses are handled inside the frame step, so a test must step before it looks at the
 * list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/lifecycle_probe.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using engine::Button;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One frame at 60 a second. The guard tests count their waits in it: 0.1 s is 6 frames, 0.15 s is
// 9.
constexpr double kFrame = 1.0 / 60.0;

// A canvas on a half-size phone screen (540 x 960), so taps go through the screen mapping.
class Taps : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetScreenSize({540, 960});
        canvas = world.CreateObject("Canvas");
        canvas->layout = RectTransform::Stretch();
        canvas->AddComponent<engine::Canvas>();
    }

    // A 200 x 100 button centred on a canvas point, pressed into `pressed` by name.
    Button* AddButton(const std::string& name, Vec2 centre, Object* parent = nullptr) {
        // Without a parent the button goes under the canvas, after the siblings already there, so
        // of two overlapping buttons the one added later is on top.
        Object* object = world.CreateObject(name, parent ? parent : canvas);
        // Anchored to the bottom left corner, so the centre is in plain canvas units: a button at
        // (540, 960) covers x 440 to 640 and y 910 to 1010.
        object->layout = RectTransform::Box({0, 0}, centre, {200, 100});
        auto* button = object->AddComponent<Button>();
        // The name is captured by copy, because the listener runs long after this call has
        // returned.
        button->AddListener([this, name] { pressed.push_back(name); });
        return button;
    }

    // The point goes in as a rectangle without size, so its min corner is the answer. At half
    // scale and with y turned over, canvas point (540, 400) becomes pixel (270, 760).
    Vec2 OnScreen(Vec2 canvasPoint) const { return world.CanvasToScreen({canvasPoint, canvasPoint}).min; }

    // Like a player, waits until what has just appeared takes presses.
    void PointerDown(Vec2 canvasPoint) {
        // The time has to pass before the pointer goes down, since the guard looks at when a press
        // begins and not at when it ends.
        world.Advance(World::kPressGuard);
        world.GetInput().SetPointer(OnScreen(canvasPoint), true);
        world.StepFrame(kFrame);
    }
    // The release may be at another point than the press, which the sliding tests below rely on.
    // It needs no wait of its own.
    void PointerUp(Vec2 canvasPoint) {
        world.GetInput().SetPointer(OnScreen(canvasPoint), false);
        world.StepFrame(kFrame);
    }
    void Tap(Vec2 canvasPoint) {
        PointerDown(canvasPoint);
        PointerUp(canvasPoint);
    }

    World world;
    Object* canvas = nullptr;
    std::vector<std::string> pressed;
};

const Vec2 kCentre{540, 960};

TEST_F(Taps, PressTheTopmostVisibleButton) {
    AddButton("Under", kCentre);
    // Over spans x 490 to 690 and Under 440 to 640, so the tap at x 540 lies in both and only the
    // drawing order can decide.
    Button* over = AddButton("Over", kCentre + Vec2{50, 0});
    Tap(kCentre);
    EXPECT_THAT(pressed, ElementsAre("Over"));

    over->GetObject().SetActive(false);
    Tap(kCentre);
    EXPECT_THAT(pressed, ElementsAre("Over", "Under"));

    // Drawing order decides: brought to the front, the lower button wins again.
    over->GetObject().SetActive(true);
    world.Find("Under")->SetAsLastSibling();
    Tap(kCentre);
    EXPECT_THAT(pressed, ElementsAre("Over", "Under", "Under"));
}

// Down and up both arrive before a single step. The input has to keep the down edge although the
// pointer is already up again when the frame looks at it.
TEST_F(Taps, ATapWithinOneFrameStillPresses) {
    AddButton("Play", kCentre);
    world.Advance(World::kPressGuard);
    world.GetInput().SetPointer(OnScreen(kCentre), true);
    world.GetInput().SetPointer(OnScreen(kCentre), false);
    world.StepFrame(kFrame);
    EXPECT_THAT(pressed, ElementsAre("Play"));
}

// The point (100, 100) is well outside the button, and a press on nothing leaves the selection
// empty as well.
TEST_F(Taps, MissingEveryButtonPressesNothing) {
    AddButton("Play", kCentre);
    Tap({100, 100});
    EXPECT_THAT(pressed, IsEmpty());
    EXPECT_EQ(world.SelectedControl(), nullptr);
}

// A button that is switched off still takes up its place: the tap stops at it, and the hit test
// gives null rather than the working button below.
TEST_F(Taps, NonInteractableButtonOnTopBlocks) {
    AddButton("Under", kCentre);
    Button* over = AddButton("Over", kCentre);
    over->interactable = false;
    Tap(kCentre);
    EXPECT_THAT(pressed, IsEmpty());
    EXPECT_EQ(world.HitTest(kCentre), nullptr);
}

TEST_F(Taps, ImageOverAButtonBlocksUnlessItLetsTapsThrough) {
    AddButton("Under", kCentre);
    // Created after the button and stretched over the whole canvas, so it is drawn above the spot
    // that is tapped. An image blocks by default, as the first tap shows.
    Object* veil = world.CreateObject("Veil", canvas);
    veil->layout = RectTransform::Stretch();
    auto* image = veil->AddComponent<engine::Image>();
    Tap(kCentre);
    EXPECT_THAT(pressed, IsEmpty());

    image->blocksTaps = false;
    Tap(kCentre);
    EXPECT_THAT(pressed, ElementsAre("Under"));
}

TEST_F(Taps, ButtonsOwnPicturesAndChildrenDoNotBlockIt) {
    Button* play = AddButton("Play", kCentre);
    play->GetObject().AddComponent<engine::Image>();
    // The icon is drawn over the middle of the button, exactly where the tap lands. Pictures on
    // the button itself or below it in the tree count as part of it, so the press still goes to
    // Play.
    Object* icon = world.CreateObject("Icon", &play->GetObject());
    icon->layout = RectTransform::Box({0.5f, 0.5f}, {0, 0}, {40, 40});
    icon->AddComponent<engine::Image>();
    Tap(kCentre);
    EXPECT_THAT(pressed, ElementsAre("Play"));
}

TEST_F(Taps, PressSelectsTheControl) {
    Button* play = AddButton("Play", kCentre);
    Button* quit = AddButton("Quit", {540, 400});
    Tap(kCentre);
    EXPECT_EQ(world.SelectedControl(), &play->GetObject());
    Tap({540, 400});
    EXPECT_EQ(world.SelectedControl(), &quit->GetObject());
}

// A press needs its down and its up over the same button. Both ways of missing that are tried:
// sliding from one button to another, and sliding onto a button from empty canvas.
TEST_F(Taps, DownOverOneButtonAndUpOverAnotherPressesNothing) {
    AddButton("Play", kCentre);
    AddButton("Quit", {540, 400});
    PointerDown(kCentre);
    PointerUp({540, 400});
    EXPECT_THAT(pressed, IsEmpty());
    PointerDown({100, 100});
    PointerUp(kCentre);
    EXPECT_THAT(pressed, IsEmpty());
}

TEST_F(Taps, ButtonHiddenBetweenDownAndUpIsNotPressed) {
    Button* play = AddButton("Play", kCentre);
    PointerDown(kCentre);
    // The down was handled in its own frame, so the button goes away in the middle of a press. The
    // release then finds nothing to complete.
    play->GetObject().SetActive(false);
    PointerUp(kCentre);
    play->GetObject().SetActive(true);
    EXPECT_THAT(pressed, IsEmpty());
}

TEST_F(Taps, QueuedPressRunsInTheNextFrameOnlyForLiveInteractableControls) {
    Button* play = AddButton("Play", kCentre);
    Button* locked = AddButton("Locked", {540, 400});
    locked->interactable = false;
    Button* hidden = AddButton("Hidden", {540, 200});
    hidden->GetObject().SetActive(false);
    // Lets the guard of the new buttons run out. Without this Play would be refused too, and the
    // test could not tell the guard from the other two reasons.
    world.Advance(World::kPressGuard);

    // Queuing only records the press. The listeners run inside the frame step, which is why the
    // list is still empty just below.
    world.QueuePress(play);
    world.QueuePress(locked);
    world.QueuePress(hidden);
    EXPECT_THAT(pressed, IsEmpty());
    world.StepFrame(kFrame);
    EXPECT_THAT(pressed, ElementsAre("Play"));
    EXPECT_EQ(world.SelectedControl(), &play->GetObject());

    // A control destroyed before the frame is simply skipped.
    Button* gone = AddButton("Gone", {540, 1500});
    world.Advance(World::kPressGuard);
    // The guard has run out by now, so the control being destroyed is the one reason left for this
    // press to come to nothing.
    world.QueuePress(gone);
    world.DestroyNow(&gone->GetObject());
    world.StepFrame(kFrame);
    EXPECT_THAT(pressed, ElementsAre("Play"));
}

// A double click, or a tap meant for what was there a moment ago, must not land on a control
// that has only just appeared.
struct GuardCase {
    const char* name;
    double shownFor;  // seconds between the control appearing and the press beginning
    // Whether the press counts. The same answer is expected for a tap and for a queued press.
    bool pressed;
};

// GoogleTest finds this by its name and argument and shows the case name in a failure, instead of
// the raw bytes of the struct.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

// The two plain tests on this fixture share its Wait and Appear, but they have no parameter and so
// must not call GetParam.
class PressGuard : public Taps, public ::testing::WithParamInterface<GuardCase> {
protected:
    // Seconds in whole frames, as both back-ends step.
    void Wait(double seconds) {
        // The frame count is rounded once, up front, so that small errors in the seconds cannot
        // add or drop a frame: 0.1167 s times 60 is 7.002 and gives 7 frames.
        for (long i = std::lround(seconds / kFrame); i > 0; --i) world.StepFrame(kFrame);
    }
    // Hidden, then shown: the moment a player sees it appear.
    Button* Appear(const char* name) {
        // The full second spent hidden is longer than the guard, so a guard counted from creation
        // would be over by now. The tests pass only if it counts from the showing.
        Button* button = AddButton(name, kCentre);
        button->GetObject().SetActive(false);
        Wait(1);
        button->GetObject().SetActive(true);
        return button;
    }
};

// The press is judged once, when it begins. In the early cases the pointer stays down for half a
// second, well past the end of the guard, and the release still presses nothing.
TEST_P(PressGuard, ATapThatBeginsTooSoonIsIgnoredEvenWhenReleasedLater) {
    Appear("Option");
    Wait(GetParam().shownFor);
    EXPECT_EQ(world.PressGuarded(*world.Find("Option")->GetComponent<Button>()), !GetParam().pressed);
    world.GetInput().SetPointer(OnScreen(kCentre), true);
    world.StepFrame(kFrame);
    EXPECT_EQ(world.PressedControl() != nullptr, GetParam().pressed) << "drawn held only when it counts";
    Wait(0.5);
    world.GetInput().SetPointer(OnScreen(kCentre), false);
    world.StepFrame(kFrame);
    EXPECT_EQ(pressed.size(), GetParam().pressed ? 1u : 0u);
}

TEST_P(PressGuard, AQueuedPressKeepsTheSameRule) {
    Button* option = Appear("Option");
    Wait(GetParam().shownFor);
    world.QueuePress(option);
    world.StepFrame(kFrame);
    EXPECT_EQ(pressed.size(), GetParam().pressed ? 1u : 0u);
}

// The guard has to end after more than 7 frames and by the 9th: 0.1167 s is 7 frames and still
// refused, 0.15 s is 9 and accepted.
INSTANTIATE_TEST_SUITE_P(Table, PressGuard,
                         ::testing::Values(GuardCase{"at_once", 0, false},
                                           GuardCase{"a_double_click_later", 0.1, false},
                                           GuardCase{"a_frame_before_the_guard_ends", 0.1167, false},
                                           GuardCase{"as_the_guard_ends", 0.15, true},
                                           GuardCase{"long_after", 2, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PressGuard, AControlMarkedAsNewStartsItsGuardAgain) {
    Button* next = Appear("Next");
    // Outlasts the guard from the first appearance, so the refusal that follows can come only from
    // the mark.
    Wait(1);
    world.MarkAppeared(*next);  // the same button, now on a new page
    world.QueuePress(next);
    world.StepFrame(kFrame);
    EXPECT_THAT(pressed, IsEmpty());
    Wait(World::kPressGuard);
    world.QueuePress(next);
    world.StepFrame(kFrame);
    EXPECT_THAT(pressed, ElementsAre("Next"));
}

// A control that comes up where the last press went down (the next button's place on a new
// page, say) waits out the longer guard, whenever it comes up; one elsewhere the usual guard,
// and a control that stays where it is, marked as new, the usual guard too.
TEST_F(PressGuard, AControlThatAppearsWhereTheLastPressWentDownWaitsLonger) {
    // One control that comes up after a tap: its centre, how many seconds after the tap it is
    // shown, and the guard it is expected to get.
    struct Row {
        const char* name;
        Vec2 at;
        double comesUpAfter;
        double guard;
    };
    // The tap goes down at (540, 960). The second row's button covers x 500 to 700 and y 930 to
    // 1030, so it holds that point although its centre is elsewhere; the third starts at y 1310
    // and does not.
    for (const Row& row : {Row{"under_the_press", kCentre, 0, World::kRepeatGuard},
                           Row{"under_it_half_a_second_later", kCentre + Vec2{60, 20}, 0.5, World::kRepeatGuard},
                           Row{"elsewhere", kCentre + Vec2{0, 400}, 0, World::kPressGuard}}) {
        SCOPED_TRACE(row.name);
        pressed.clear();
        Button* next = AddButton(std::string("next-") + row.name, kCentre);
        Wait(1);
        // Made and hidden at once, before the tap. Left showing, it would lie over "next" in the
        // first two rows and take the tap itself.
        Button* shown = AddButton(row.name, row.at);
        shown->GetObject().SetActive(false);
        Tap(kCentre);  // the last press: "next" goes, and something comes up
        next->GetObject().SetActive(false);
        Wait(row.comesUpAfter);
        shown->GetObject().SetActive(true);
        EXPECT_DOUBLE_EQ(world.GuardOf(*shown), row.guard);
        // After the shorter guard a first press is tried, and after the rest of the longer one a
        // second. With the usual guard both count, with the longer one just the second.
        Wait(World::kPressGuard);
        world.QueuePress(shown);
        world.StepFrame(kFrame);
        Wait(World::kRepeatGuard - World::kPressGuard);
        world.QueuePress(shown);
        world.StepFrame(kFrame);
        // The tap on "next" is one entry. The usual guard adds two and makes 3, the longer guard
        // adds one and makes 2.
        EXPECT_EQ(pressed.size(), row.guard == World::kPressGuard ? 3u : 2u) << "the tap, then one or two";
        // Cleared away so that it does not cover the next row's button, which comes up at the
        // centre again.
        shown->GetObject().SetActive(false);
    }
    // This button is showing while it is pressed and does not come up afterwards, so the place of
    // the last press must not lengthen its guard, even with the mark.
    Button* stays = AddButton("stays", kCentre + Vec2{0, -400});
    Wait(1);
    Tap(kCentre + Vec2{0, -400});
    world.MarkAppeared(*stays);
    EXPECT_DOUBLE_EQ(world.GuardOf(*stays), World::kPressGuard);
}

// A modal box over a screen takes every press, tapped or pressed by name, while it shows: the
// controls under it take none, its own and what is drawn above it still do.
TEST_F(Taps, AModalBoxTakesEveryPressWhileItShows) {
    Button* under = AddButton("Under", kCentre);
    Button* corner = AddButton("Corner", {150, 100});  // outside the box's own card
    // The box carries no image. Its modal component alone has to stop the presses, over the whole
    // canvas and not just where the box has a control.
    Object* box = world.CreateObject("box", canvas);
    box->layout = RectTransform::Stretch();
    box->AddComponent<engine::Modal>();
    Button* retry = AddButton("Retry", kCentre + Vec2{0, 300}, box);
    Object* over = world.CreateObject("over");  // another root, drawn after the canvas
    over->layout = RectTransform::Stretch();
    Button* above = AddButton("Above", {900, 1800}, over);
    world.Advance(World::kPressGuard);

    // Both taps land on covered buttons and must add nothing, or the list checked further down
    // would start with their names.
    Tap(kCentre);
    Tap({150, 100});
    // The queued presses take the same path by name: Under and Corner are covered and dropped,
    // Retry and Above give the first two entries. The taps after the loop give the other two.
    for (Button* b : {under, corner, retry, above}) {
        EXPECT_EQ(world.CoveredBy(*b) != nullptr, b == under || b == corner) << b->GetObject().Name();
        world.QueuePress(b);
        world.StepFrame(kFrame);
    }
    Tap(kCentre + Vec2{0, 300});
    Tap({900, 1800});
    EXPECT_THAT(pressed, ElementsAre("Retry", "Above", "Retry", "Above"));

    pressed.clear();
    // With the box hidden nothing covers the buttons any longer, and one tap and one queued press
    // show that both ways work again.
    box->SetActive(false);
    Tap({150, 100});
    world.QueuePress(under);
    world.StepFrame(kFrame);
    EXPECT_THAT(pressed, ElementsAre("Corner", "Under"));
}

TEST_F(Taps, ToggleFlipsOnTapAndNotifiesOnlyOnChange) {
    Object* object = world.CreateObject("Music", canvas);
    object->layout = RectTransform::Box({0, 0}, kCentre, {200, 100});
    auto* toggle = object->AddComponent<engine::Toggle>();
    std::vector<bool> heard;
    toggle->AddListener([&](bool on) { heard.push_back(on); });

    Tap(kCentre);
    EXPECT_TRUE(toggle->isOn);
    Tap(kCentre);
    EXPECT_FALSE(toggle->isOn);
    // The second tap has already switched it off, so this call changes nothing and is not heard.
    // The next one does change it and gives the third entry.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_THAT(heard, ElementsAre(true, false, true));
    EXPECT_EQ(world.SelectedControl(), object);
}

// A number of steps, the value set, and the value the bar should then hold and report.
struct StepCase {
    int steps;
    float set;
    float expected;
};

TEST(ScrollBar, ValueSnapsToStepsAndNotifiesOnChange) {
    // With n steps of 2 or more the stops lie 1 / (n - 1) apart. For 5 steps, 0.3 times 4 is 1.2,
    // which rounds to 1 and gives 0.25; 0.4 times 4 is 1.6 and gives 0.5. With 0 or 1 steps
    // nothing snaps, but values are still held between 0 and 1, so 1.7 becomes 1.
    const std::vector<StepCase> cases = {
        {0, 0.3f, 0.3f},  {1, 0.3f, 0.3f},  {5, 0.3f, 0.25f}, {5, 0.4f, 0.5f}, {5, 0.9f, 1.0f},
        {3, 0.24f, 0.0f}, {3, 0.26f, 0.5f}, {2, 0.6f, 1.0f},  {0, 1.7f, 1.0f}, {4, -1.0f, 0.0f},
    };
    World world;
    for (const StepCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "steps " << c.steps << ", set " << c.set);
        auto* bar = world.CreateObject("bar")->AddComponent<engine::ScrollBar>();
        bar->numberOfSteps = c.steps;
        bar->SetValue(c.expected > 0.5f ? 0.0f : 1.0f);  // start on the far end
        std::vector<float> heard;
        // Added after the starting value is set, so that move is not heard and a single entry
        // stands for the change under test.
        bar->AddListener([&](float v) { heard.push_back(v); });
        bar->SetValue(c.set);
        EXPECT_FLOAT_EQ(bar->Value(), c.expected);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_FLOAT_EQ(heard[0], c.expected);
        // Another value snapping to the same step is no change.
        bar->SetValue(c.expected);
        EXPECT_EQ(heard.size(), 1u);
    }
}

TEST(Input, EdgesClearAfterEachFrame) {
    World world;
    engine::Input& input = world.GetInput();
    input.SetPointer({10, 20}, true);
    input.PressBackKey();
    // The edges can be read as soon as the input is set and last until the end of the next frame.
    // The held state outlasts them and stays until the release.
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.BackKeyDown());
    world.StepFrame(kFrame);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_FALSE(input.BackKeyDown());
    EXPECT_TRUE(input.PointerHeld());

    input.SetPointer({10, 20}, true);  // still held: no new edge
    EXPECT_FALSE(input.PointerDown());
    // One call both moves the pointer and lets it go, so the position must be the new one by the
    // time the up edge is seen.
    input.SetPointer({30, 40}, false);
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vec2{30, 40}));
    world.StepFrame(kFrame);
    EXPECT_FALSE(input.PointerUp());
}

TEST(Input, EndedTouchesLeaveAndTheRestStandStill) {
    World world;
    engine::Input& input = world.GetInput();
    // A finger that has moved by (3, 4), so the test can see that movement being reset, whatever
    // the phase.
    auto finger = [](int id, engine::TouchPhase phase) {
        engine::Touch t;
        t.fingerId = id;
        t.position = {5, 5};
        t.deltaPosition = {3, 4};
        t.phase = phase;
        return t;
    };
    // Fingers 2 and 3 have ended or been cancelled: they are still there for the coming frame and
    // gone after it. Fingers 1 and 4 stay in their order and turn stationary with no movement.
    input.SetTouches({finger(1, engine::TouchPhase::Moved), finger(2, engine::TouchPhase::Ended),
                      finger(3, engine::TouchPhase::Canceled), finger(4, engine::TouchPhase::Began)});
    EXPECT_EQ(input.TouchCount(), 4);
    world.StepFrame(kFrame);
    ASSERT_EQ(input.TouchCount(), 2);
    for (const engine::Touch& t : input.Touches()) {
        EXPECT_EQ(t.phase, engine::TouchPhase::Stationary) << "finger " << t.fingerId;
        EXPECT_EQ(t.deltaPosition, (Vec2{})) << "finger " << t.fingerId;
    }
    EXPECT_EQ(input.Touches()[0].fingerId, 1);
    EXPECT_EQ(input.Touches()[1].fingerId, 4);
}

TEST(Input, MouseScrollWheelAxisLastsOneFrame) {
    // Declared before the world, so it is destroyed after it and outlives the probe that was given
    // it.
    engine_test::Journal journal;
    World world;
    std::vector<float> seenInFrame;
    auto* probe = world.CreateObject("list")->AddComponent<engine_test::Probe>(journal, "list");
    // Reads the axis from inside the frame, where a component would, to show that the wheel is
    // cleared after the components have run and not before.
    probe->onFrame = [&](engine_test::Probe& self) {
        seenInFrame.push_back(self.GetWorld().GetInput().GetAxis("Mouse ScrollWheel"));
    };
    engine::Input& input = world.GetInput();
    // Wheel movement within a frame adds up: 1.5 and -0.5 give 1.0. The first frame sees that sum,
    // the second sees 0.
    input.AddWheel(1.5f);
    input.AddWheel(-0.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
    world.StepFrame(kFrame);
    world.StepFrame(kFrame);
    EXPECT_THAT(seenInFrame, ElementsAre(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
}

}  // namespace
