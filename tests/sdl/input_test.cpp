/*
 * Feeds made-up SDL events to an off-screen window and checks what a component of the running
 * world reads from them. A test queues its events, runs a frame and then looks at the record the
 * probe appended during that frame, so nothing queued shows before the next Frame(). The
 * application hooks go into the same list of records, while button counters and the scroll view's
 * position show what the input did to the UI. State carries on from frame to frame within a test:
 * a press needs its release, and several steps start from where the previous one left the pointer
 * or the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sdl/offscreen_window.hpp"

namespace sdl_test {
namespace {

using engine::RectTransform;
using engine::TouchPhase;

// What the game reads from the input during each frame.
struct Seen {
    std::vector<engine::Touch> touches;
    bool pointerHeld = false;
    bool backKey = false;
    float wheel = 0;
    // Hooks heard since this record was appended, in order of arrival; one that fires ahead of a
    // frame's OnFrame is therefore found on the previous record.
    std::vector<std::string> hooks;
    bool mouse = false;
    int clicks = 0;
};

// Reads the input from inside OnFrame, where game code reads it, rather than from the test after
// the frame. The list belongs to the fixture; the probe only holds a pointer to it.
class InputProbe : public engine::Component {
public:
    explicit InputProbe(std::vector<Seen>& frames) : frames_(&frames) {}

protected:
    void OnFrame() override {
        const engine::Input& in = GetWorld().GetInput();
        // Filled by position, so the order must match the fields of Seen; the empty braces are the
        // hooks, which Hook() adds later.
        frames_->push_back({in.Touches(), in.PointerHeld(), in.BackKeyDown(), in.GetAxis("Mouse ScrollWheel"), {},
                            in.PointerIsMouse(), in.PointerClicks()});
    }
    void OnFocus(bool hasFocus) override { Hook(hasFocus ? "focus" : "unfocus"); }
    void OnBackground() override { Hook("background"); }
    void OnForeground() override { Hook("foreground"); }

private:
    void Hook(const char* name) {
        // A hook may come before the first frame; without an empty record to hold it, back() would
        // be called on an empty list.
        if (frames_->empty()) frames_->emplace_back();
        frames_->back().hooks.push_back(name);
    }
    std::vector<Seen>* frames_;
};

class WindowInput : public OffscreenWindow {
protected:
    void SetUp() override {
        OffscreenWindow::SetUp();
        world_.CreateObject("probe")->AddComponent<InputProbe>(frames_);
    }
    // Needs at least one record, so a test runs a frame first. After the next frame it names a
    // different record.
    const Seen& Last() const { return frames_.back(); }

    // Puts the button on the same object as its image. The listener keeps a reference to the
    // counter, so the counter must live as long as the button can be pressed.
    engine::Button* MakeButton(const std::string& name, RectTransform layout, int& presses) {
        engine::Image* face = Panel(canvas_, name, layout, {62, 74, 96, 255});
        auto* button = face->GetObject().AddComponent<engine::Button>();
        button->AddListener([&presses] { ++presses; });
        return button;
    }

    std::vector<Seen> frames_;
};

// Ctrl + drag makes the mouse two fingers that spread from the press point, mirrored about it,
// so a pinch centres where the drag began.
TEST_F(WindowInput, CtrlDragIsAPinchOfTwoFingersSpreadingFromThePressPoint) {
    // The modifier state belongs to SDL, not to the fixture, so the test clears it at its end to
    // keep Ctrl from reaching later tests.
    SDL_SetModState(KMOD_LCTRL);
    MouseButton(true, 170, 380);
    Frame();
    ASSERT_EQ(Last().touches.size(), 2u);
    const engine::Touch& a = Last().touches[0];
    const engine::Touch& b = Last().touches[1];
    EXPECT_EQ(a.phase, TouchPhase::Began);
    EXPECT_EQ(b.phase, TouchPhase::Began);
    EXPECT_NE(a.fingerId, b.fingerId);
    EXPECT_EQ(a.position, (engine::Vec2{170, 380}));
    EXPECT_EQ(b.position, (engine::Vec2{170, 380}));

    MouseMove(150, 360);  // spreading out
    MouseMove(140, 350);
    // Both moves fall into one frame and add up: 170 to 140 and 380 to 350 give -30, -30. The
    // other finger is mirrored about the press point: 2 * 170 - 140 = 200 and 2 * 380 - 350 = 410.
    Frame();
    ASSERT_EQ(Last().touches.size(), 2u);
    EXPECT_EQ(Last().touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(Last().touches[0].deltaPosition, (engine::Vec2{-30, -30}));
    EXPECT_EQ(Last().touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(Last().touches[1].deltaPosition, (engine::Vec2{30, 30}));
    EXPECT_EQ(Last().touches[1].position, (engine::Vec2{200, 410}));

    Frame();
    EXPECT_EQ(Last().touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(Last().touches[0].deltaPosition, (engine::Vec2{}));

    MouseButton(false, 140, 350);
    Frame();
    // A lifted finger stays in the list for one frame as Ended, so the game can react to it, and
    // is gone in the next.
    ASSERT_EQ(Last().touches.size(), 2u);
    EXPECT_EQ(Last().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Last().touches[1].phase, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(Last().touches.empty());
    SDL_SetModState(KMOD_NONE);
}

// A plain mouse is the pointer alone, marked as the mouse, with the clicks of its press: the
// touch gestures do not see it.
TEST_F(WindowInput, APlainMouseIsThePointerAloneWithTheClicksOfItsPress) {
    MouseButton(true, 100, 100);
    Frame();
    EXPECT_TRUE(Last().touches.empty());
    EXPECT_TRUE(Last().pointerHeld);
    EXPECT_TRUE(Last().mouse);
    EXPECT_EQ(Last().clicks, 1);
    MouseMove(160, 100);
    Frame();
    EXPECT_TRUE(Last().touches.empty());
    MouseButton(false, 160, 100);
    Frame();
    EXPECT_FALSE(Last().pointerHeld);

    MouseButton(true, 160, 100, /*clicks=*/2);
    Frame();
    EXPECT_EQ(Last().clicks, 2);
    MouseButton(false, 160, 100);
    Frame();
}

TEST_F(WindowInput, AClickPressesTheButtonUnderItAndOnlyThatOne) {
    int play = 0, cases = 0;
    engine::Button* playButton =
        MakeButton("btnPlay", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {640, 150}), play);
    // Centred 200 units below the other button; both are 150 high, which leaves a gap of 50
    // between them.
    MakeButton("btnEpisodes", RectTransform::Box({0.5f, 0.5f}, {0, -200}, {640, 150}), cases);
    PastPressGuard();
    SDL_Rect r = PixelsOf(playButton->GetObject());

    MouseButton(true, r.x + r.w / 2, r.y + r.h / 2);
    Frame();
    EXPECT_EQ(play, 0) << "a press lands on release";
    MouseButton(false, r.x + r.w / 2, r.y + r.h / 2);
    Frame();
    EXPECT_EQ(play, 1);
    EXPECT_EQ(cases, 0);

    // Down on one, up on the other: neither.
    SDL_Rect other = PixelsOf(*world_.Find("btnEpisodes"));
    MouseButton(true, r.x + r.w / 2, r.y + r.h / 2);
    Frame();
    MouseMove(other.x + 10, other.y + 10);
    MouseButton(false, other.x + 10, other.y + 10);
    Frame();
    EXPECT_EQ(play, 1);
    EXPECT_EQ(cases, 0);
}

TEST_F(WindowInput, EachRealFingerIsATouchAndTheFirstOnePresses) {
    int presses = 0;
    engine::Button* button =
        MakeButton("btnNext", RectTransform::Box({1, 0}, {-170, 90}, {300, 150}), presses);
    PastPressGuard();
    SDL_Rect r = PixelsOf(button->GetObject());
    engine::Vec2 screen = world_.ScreenSize();
    // The timestamps are given by hand, so the tap timing below does not depend on how fast the
    // test runs.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y, Uint32 ms) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.timestamp = ms;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / screen.x;  // SDL gives fingers in 0..1 of the window
        e.tfinger.y = y / screen.y;
        Push(e);
    };
    float bx = static_cast<float>(r.x + r.w / 2), by = static_cast<float>(r.y + r.h / 2);

    finger(SDL_FINGERDOWN, 7001, bx, by, 1000);
    finger(SDL_FINGERDOWN, 7002, 100, 100, 1010);
    Frame();
    ASSERT_EQ(Last().touches.size(), 2u);
    // SDL's ids 7001 and 7002 reach the game as small numbers, counted from 0 in order of landing.
    EXPECT_EQ(Last().touches[0].fingerId, 0);
    EXPECT_EQ(Last().touches[1].fingerId, 1);
    EXPECT_NEAR(Last().touches[0].position.x, bx, 0.5f);
    EXPECT_NEAR(Last().touches[1].position.y, 100, 0.5f);
    EXPECT_TRUE(Last().pointerHeld);
    EXPECT_FALSE(Last().mouse) << "the first finger is the pointer, not the mouse";

    finger(SDL_FINGERUP, 7002, 100, 100, 1100);  // the second finger leaves: nothing pressed
    Frame();
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(Last().pointerHeld);
    finger(SDL_FINGERUP, 7001, bx, by, 1200);
    Frame();
    EXPECT_EQ(presses, 1);

    // A quick second tap in the same place is a double tap.
    finger(SDL_FINGERDOWN, 7003, bx, by, 1400);
    Frame();
    ASSERT_EQ(Last().touches.size(), 1u);
    // The finger has a new id, yet it counts as the second tap: it lands 200 ms after the lift at
    // 1200, on the same spot.
    EXPECT_EQ(Last().touches[0].tapCount, 2);
    finger(SDL_FINGERUP, 7003, bx, by, 1450);
    Frame();
}

// The list follows the finger; lifting over a tile after a drag must not open it.
TEST_F(WindowInput, DraggingAScrollViewMovesItsContentAndPressesNothing) {
    engine::Object* view = world_.CreateObject("episodeScroll", canvas_);
    view->layout = RectTransform::Box({0.5f, 0.5f}, {0, 0}, {900, 1200});
    auto* scroll = view->AddComponent<engine::ScrollView>();
    scroll->movement = engine::ScrollView::Movement::Clamped;
    engine::Object* content = world_.CreateObject("content", view);
    // The centre lies 2000 below the view's top and the height is 4000, so the top edges meet.
    // With a view of 1200, 2800 units are left to scroll.
    content->layout = RectTransform::Box({0.5f, 1}, {0, -2000}, {900, 4000});  // hangs from the view's top
    scroll->content = content;
    int presses = 0;
    engine::Object* tile = world_.CreateObject("episode-201", content);
    tile->layout = RectTransform::Stretch();
    tile->AddComponent<engine::Image>();
    tile->AddComponent<engine::Button>()->AddListener([&] { ++presses; });
    Frame();

    SDL_Rect r = PixelsOf(*view);
    // Starts near the bottom edge to leave room for an upward drag; pixel y grows downwards, so
    // the steps subtract.
    int x = r.x + r.w / 2, y = r.y + r.h - 50;
    float before = content->WorldRect().max.y;
    MouseButton(true, x, y);
    Frame();
    for (int step = 1; step <= 10; ++step) {
        MouseMove(x, y - 20 * step);
        Frame();
    }
    EXPECT_TRUE(scroll->Dragging());
    MouseButton(false, x, y - 200);
    Frame();
    EXPECT_FALSE(scroll->Dragging());

    float moved = content->WorldRect().max.y - before;
    // 200 pixels up, less the threshold the drag waits for, in reference units.
    float expected = (200 - 20) / world_.CanvasScale();
    EXPECT_NEAR(moved, expected, 1.0f);
    EXPECT_EQ(presses, 0);

    // A plain tap on the same tile still presses it.
    MouseButton(true, x, y - 200);
    // Press and release are queued for the same frame, and the tap must still count.
    MouseButton(false, x, y - 200);
    Frame();
    EXPECT_EQ(presses, 1);

    // The wheel scrolls the list under the pointer: one notch down shows more of the bottom.
    before = content->WorldRect().max.y;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1;
    Push(wheel);
    Frame();
    EXPECT_NEAR(content->WorldRect().max.y - before, engine::sdl::ScrollDrag::kWheelStep, 0.5f);

    // Let go while moving: the list coasts, saying it animates (so an idle window sleeps through
    // none of its frames), until it comes to rest.
    EXPECT_FALSE(scroll->Animating());
    MouseButton(true, x, y);
    Frame();
    for (int step = 1; step <= 5; ++step) {
        MouseMove(x, y - 30 * step);
        Frame();
    }
    // The last 30 pixels arrive in the same frame as the release, so the pointer is still moving
    // when it lets go.
    MouseMove(x, y - 180);
    MouseButton(false, x, y - 180);
    Frame();
    EXPECT_TRUE(scroll->Animating());
    before = content->WorldRect().max.y;
    // The limit of 600 frames makes a list that never settles fail the test instead of hanging it.
    for (int i = 0; i < 600 && scroll->Animating(); ++i) Frame();
    EXPECT_FALSE(scroll->Animating()) << "the list never came to rest";
    EXPECT_GT(content->WorldRect().max.y, before + 1) << "it did not coast";

    // A pop-up's backdrop over the list keeps it still.
    Panel(canvas_, "shade", RectTransform::Stretch(), {10, 12, 18, 190});
    before = content->WorldRect().max.y;
    MouseButton(true, x, y);
    Frame();
    MouseMove(x, y - 150);
    Frame();
    MouseButton(false, x, y - 150);
    Frame();
    // Exact equality works because the list had come to rest before the shade appeared.
    EXPECT_EQ(content->WorldRect().max.y, before);
}

TEST_F(WindowInput, BackKeysAndTheWheel) {
    struct Case {
        SDL_Keycode key;
        bool back;
    };
    // The letter key is the counter-example: an ordinary key must not read as back.
    for (Case c : {Case{SDLK_ESCAPE, true}, Case{SDLK_BACKSPACE, true}, Case{SDLK_AC_BACK, true},
                   Case{SDLK_a, false}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        Key(c.key);
        Frame();
        EXPECT_EQ(Last().backKey, c.back);
        Frame();
        EXPECT_FALSE(Last().backKey) << "one frame only";
    }

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = backend_->GetWindow().Id();
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    Push(wheel);
    Frame();
    // Two notches read as 0.2, so one is 0.1. The axis holds a single frame's turning and falls
    // back to 0 in the next.
    EXPECT_FLOAT_EQ(Last().wheel, 0.2f);
    Frame();
    EXPECT_FLOAT_EQ(Last().wheel, 0.0f);
}

// A minimise comes with its focus loss; the game hears each change once, in order.
TEST_F(WindowInput, FocusAndMinimiseReachTheAppHooksOnce) {
    Frame();
    // Gathers the hooks from all records, since they may hang on an earlier one than the last, and
    // clears them so that each call returns only what is new.
    auto hooksOf = [&] {
        std::vector<std::string> all;
        for (Seen& s : frames_) {
            all.insert(all.end(), s.hooks.begin(), s.hooks.end());
            s.hooks.clear();
        }
        return all;
    };
    // Drops whatever was heard while the window was being set up.
    hooksOf();

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_EQ(hooksOf(), (std::vector<std::string>{"unfocus"}));
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(hooksOf(), (std::vector<std::string>{"focus"}));

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_TRUE(world_.InBackground());
    EXPECT_EQ(hooksOf(), (std::vector<std::string>{"unfocus", "background"}));
    // Taken after the frame that handled the minimise, so the comparison covers a frame spent
    // wholly in the background.
    double gameTime = world_.GameTime();
    Frame();
    EXPECT_EQ(world_.GameTime(), gameTime) << "game time stands still while minimised";

    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_FALSE(world_.InBackground());
    EXPECT_EQ(hooksOf(), (std::vector<std::string>{"foreground", "focus"}));
}

TEST_F(WindowInput, ClosingTheWindowIsReported) {
    EXPECT_FALSE(backend_->CloseRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    // The request is only a flag raised by the frame that handles the event; the backend is still
    // there to be asked.
    EXPECT_TRUE(backend_->CloseRequested());
}

}  // namespace
}  // namespace sdl_test
