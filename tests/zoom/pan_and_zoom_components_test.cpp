/*
 * Feeds scripted wheel, pointer and finger input to the smaller zoom and pan components and checks
 * the camera, scale or position they leave behind. The Components helpers set the input and then
 * run a frame, so a result can be read as soon as a helper returns. Drags and pinches take two
 * frames: one to put the pointer or fingers down, the next to move them. Tests that loop over
 * cases rebuild the world by hand in each round, so pointers taken in one round must not be used
 * in the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "zoom/camera_handler.hpp"
#include "zoom/pan.hpp"
#include "zoom/pan1.hpp"
#include "zoom/pan_zoom.hpp"
#include "zoom/picture_zoom.hpp"
#include "zoom/pinch_zoom.hpp"
#include "zoom/pinchable_scroll_rect.hpp"
#include "zoom/ui_zoom_image.hpp"
#include "zoom/zoom_fixture.hpp"

namespace corvain::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// The smaller components on a bare screen: a full-screen camera (world units = pixels, origin
// at the screen centre) and whatever a test adds.
class Components : public ZoomFixture {
protected:
    // With a size of 5, the 960 pixels from the screen centre to its top edge span 5 world units,
    // so ScreenToWorldPoint makes a pixel 5/960 of a unit. The field of view is not set here: the
    // perspective cases count on the camera's own 60.
    engine::Camera* MainCamera(bool orthographic = true) {
        engine::Object* o = world().CreateObject("MainCamera");
        o->layout = engine::RectTransform::Stretch();
        auto* camera = o->AddComponent<engine::Camera>();
        camera->main = true;
        camera->orthographic = orthographic;
        camera->orthographicSize = 5;
        return camera;
    }
    void Wheel(float axis) {
        world().GetInput().AddWheel(axis);
        Step();
    }
    // One call is one frame: a call with `held` true starts a press, and a second one at another
    // pixel drags it. Pixel y runs downwards.
    void Pointer(Vec2 pixel, bool held) {
        world().GetInput().SetPointer(pixel, held);
        Step();
    }
    // Two fingers about the screen centre, `from` pixels apart, then `to` on the next frame.
    void TwoFingers(float from, float to) {
        Vec2 c{540, 960};
        // The first frame only gives the component a distance to compare with; the zoom comes from
        // the second. The fingers lift where they last were, so the lift adds no movement of its
        // own.
        Down(1, c - Vec2{from / 2, 0});
        Down(2, c + Vec2{from / 2, 0});
        Step();
        Move(1, c - Vec2{to / 2, 0});
        Move(2, c + Vec2{to / 2, 0});
        Step();
        Up(1, c - Vec2{to / 2, 0});
        Up(2, c + Vec2{to / 2, 0});
        Step();
    }
};

// The camera zooms: the orthographic size of an orthographic camera, else the field of view.
TEST_F(Components, TheirClampsHold) {
    enum class Kind { kPanZoom, kPinchZoom, kCameraHandler };
    struct Case {
        const char* what;
        Kind kind;
        bool orthographic;
        // PinchZoom takes the size it starts with as its upper limit. That is why one case starts
        // at 10 and goes on from 5: closing by 4 pixels adds 4 x 0.25 = 1 and gives 6, where a
        // start of 5 would have held it at 5.
        float start;  // size or field of view when the component starts; 0: the camera's own
        float then;   // and after its first frame; 0: unchanged
        float wheel;  // "Mouse ScrollWheel"; 0: two fingers from `fingers.x` to `fingers.y` apart
        Vec2 fingers;
        float expected;
    } cases[] = {
        {"PanZoom: the wheel zooms in no further than 1", Kind::kPanZoom, true, 0, 0, 100, {}, 1},
        {"PanZoom: and out no further than 8", Kind::kPanZoom, true, 0, 0, -100, {}, 8},
        {"PanZoom: a wheel of 0.5 takes 0.5 off the size", Kind::kPanZoom, true, 0, 0, 0.5f, {}, 4.5f},
        {"PanZoom: fingers 300 pixels further apart take 3 off",
         Kind::kPanZoom,
         true,
         0,
         0,
         0,
         {100, 400},
         2},
        {"PinchZoom: spreading leaves at least 0.1", Kind::kPinchZoom, true, 0, 0, 0, {100, 1000}, 0.1f},
        {"PinchZoom: closing never passes the start", Kind::kPinchZoom, true, 0, 0, 0, {1000, 100}, 5},
        {"PinchZoom: a close of 4 pixels adds 1", Kind::kPinchZoom, true, 10, 5, 0, {500, 496}, 6},
        {"PinchZoom: spreading leaves a field of view of 0.1",
         Kind::kPinchZoom,
         false,
         0,
         0,
         0,
         {100, 1000},
         0.1f},
        {"PinchZoom: closing never widens past the start", Kind::kPinchZoom, false, 0, 0, 0, {1000, 100}, 60},
        {"PinchZoom: the field of view stays below 179.9",
         Kind::kPinchZoom,
         false,
         200,
         0,
         0,
         {500, 496},
         179.9f},
        {"CameraHandler: the wheel narrows to 10 at the least",
         Kind::kCameraHandler,
         false,
         0,
         0,
         100,
         {},
         10},
        {"CameraHandler: and widens to 85 at the most", Kind::kCameraHandler, false, 0, 0, -100, {}, 85},
        {"CameraHandler: a wheel of 0.1 narrows by 0.05",
         Kind::kCameraHandler,
         false,
         0,
         0,
         0.1f,
         {},
         59.95f},
        {"CameraHandler: fingers 100 further apart narrow by 10",
         Kind::kCameraHandler,
         false,
         0,
         0,
         0,
         {200, 300},
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework calls SetUp once for the whole test, so each case replaces the world
        // itself; otherwise the cameras and components of earlier cases would still be there to
        // react.
        TearDown();
        SetUp();
        engine::Camera* cam = MainCamera(c.orthographic);
        // A reference into the live camera, so the check at the end of the round reads what the
        // component wrote. It has to be bound after SetUp, because the camera belongs to the new
        // world.
        float& zoom = c.orthographic ? cam->orthographicSize : cam->fieldOfView;
        // Set before the component is added, so that the component finds this value when it
        // starts.
        if (c.start > 0) zoom = c.start;
        engine::Object& o = cam->GetObject();
        if (c.kind == Kind::kPanZoom) o.AddComponent<PanZoom>();
        if (c.kind == Kind::kPinchZoom) o.AddComponent<PinchZoom>();
        if (c.kind == Kind::kCameraHandler) o.AddComponent<CameraHandler>();
        // Touch is on just for the finger cases, and it is decided before the component's first
        // frame.
        world().GetInput().SetTouchSupported(c.wheel == 0);
        // This frame lets the component start and note its limits before `then` changes the zoom
        // under it.
        Step();
        if (c.then > 0) zoom = c.then;
        if (c.wheel != 0) {
            Wheel(c.wheel);
        } else {
            TwoFingers(c.fingers.x, c.fingers.y);
        }
        EXPECT_NEAR(zoom, c.expected, 1e-3);
    }
}

// Dragging right pushes the camera left, clamped to -10..5 on x and -18..-4 on z.
TEST_F(Components, CameraHandlerPansWithinItsBounds) {
    // Drags are in pixels with y down. The expected positions count from a camera at (0, 0, -10),
    // so an axis that was not dragged keeps 0 or -10.
    struct Case {
        bool touch;
        Vec2 drag;
        Vec3 expected;
    } cases[] = {
        {false, {54, 0}, {-1, 0, -10}},    // a twentieth of the width: 0.05 x 20
        {false, {0, -96}, {0, 0, -11}},    // up a twentieth of the height, y up: z - 1
        {false, {-5000, 0}, {5, 0, -10}},  // held at the bounds
        {false, {0, 5000}, {0, 0, -4}},   {false, {0, -5000}, {0, 0, -18}}, {true, {5000, 0}, {-10, 0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.touch ? "touch " : "mouse ") << c.drag.x << "," << c.drag.y);
        TearDown();
        SetUp();
        world().GetInput().SetTouchSupported(c.touch);
        auto* cam = MainCamera(false);
        cam->GetObject().AddComponent<CameraHandler>();
        Vec2 from{540, 960};
        // Both branches do the same in two frames, one to take hold and one to move by the whole
        // drag, so touch and mouse share one table of expected positions.
        if (c.touch) {
            Down(1, from);
            Step();
            Move(1, from + c.drag);
            Step();
        } else {
            Pointer(from, true);
            Pointer(from + c.drag, true);
        }
        EXPECT_NEAR(cam->position.x, c.expected.x, 1e-3);
        EXPECT_NEAR(cam->position.y, c.expected.y, 1e-3);
        EXPECT_NEAR(cam->position.z, c.expected.z, 1e-3);
    }
}

TEST_F(Components, PinchableScrollRectZoomsItsContentBetweenItsLimitsEasedByFrameTime) {
    engine::Object* view = world().CreateObject("view");
    view->layout = engine::RectTransform::Stretch();
    engine::Object* content = world().CreateObject("content", view);
    content->layout = engine::RectTransform::Stretch();
    auto* rect = view->AddComponent<PinchableScrollRect>();
    rect->content = content;

    // The pointer rests over the view without being held, so the wheel reaches the rect and
    // nothing is dragged.
    world().GetInput().SetPointer({540, 960}, false);
    Wheel(5);
    // _currentZoom is the target and jumps to its limit at once; the content's scale follows it
    // over the next frames.
    EXPECT_FLOAT_EQ(rect->_currentZoom, 2);
    // One frame moves a sixth of the way (10 x 1/60).
    EXPECT_NEAR(content->layout.scale.x, 1 + (2 - 1) / 6.0f, 1e-4);
    // Each frame leaves 5/6 of the gap, so after 120 frames practically nothing of it is left.
    Step(120);
    EXPECT_NEAR(content->layout.scale.x, 2, 0.001);
    Wheel(-5);
    EXPECT_FLOAT_EQ(rect->_currentZoom, 0.8f);

    // A pinch measures against the distance it started with, at the zoom it started with.
    Step(120);
    Vec2 c{540, 960};
    // The fingers start 200 pixels apart. At 350 the ratio is 1.75, so 0.8 becomes 1.4; at 2000
    // the ratio of 10 would give 8, which is held at the limit of 2.
    Down(1, c - Vec2{100, 0});
    Down(2, c + Vec2{100, 0});
    Step();
    EXPECT_TRUE(rect->_isPinching);
    EXPECT_TRUE(rect->blockPan);
    Move(1, c - Vec2{175, 0});
    Move(2, c + Vec2{175, 0});
    Step();
    EXPECT_NEAR(rect->_currentZoom, 0.8f * 1.75f, 1e-3);
    Move(1, c - Vec2{1000, 0});
    Move(2, c + Vec2{1000, 0});
    Step();
    EXPECT_FLOAT_EQ(rect->_currentZoom, 2);
    Up(1, {});
    Up(2, {});
    Step(2);
    // After the pinch the view is elastic for 0.3 s, then clamped; no finger, no block.
    EXPECT_FALSE(rect->_isPinching);
    EXPECT_FALSE(rect->blockPan);
    EXPECT_EQ(rect->movement, engine::ScrollView::Movement::Elastic);
    // Just over the 0.3 s, so the change back has happened whichever frame it falls on.
    Seconds(0.35);
    EXPECT_EQ(rect->movement, engine::ScrollView::Movement::Clamped);
}

TEST_F(Components, UIZoomImageGrowsWithTheWheelOverItUpToTenTimesItsStart) {
    engine::Object* view = world().CreateObject("view");
    view->layout = engine::RectTransform::Box({0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<engine::ScrollView>();
    engine::Object* image = world().CreateObject("image", view);
    image->layout = engine::RectTransform::Stretch();
    // A start other than 1 shows that the limits are relative: 0.5 is the least and 10 x 0.5 = 5
    // the most.
    image->layout.scale = {0.5f, 0.5f};
    image->AddComponent<engine::Image>();
    auto* zoom = image->AddComponent<UIZoomImage>();
    // No frame has run yet: adding the component is enough to make the image the content of the
    // scroll view above it.
    EXPECT_EQ(scroll->content.Get(), image);

    world().GetInput().SetPointer({540, 960}, false);
    Wheel(0.3f);  // three notches
    EXPECT_TRUE(Logged("onscroll"));
    EXPECT_NEAR(image->layout.scale.x, 0.8, 1e-4);
    // Called directly with a huge amount, so that the limit alone decides the result.
    zoom->OnScroll(1000);
    EXPECT_FLOAT_EQ(image->layout.scale.x, 5);
    EXPECT_FLOAT_EQ(image->layout.scale.y, 5);
    zoom->OnScroll(-1000);
    EXPECT_FLOAT_EQ(image->layout.scale.x, 0.5f);
    // Away from the image the wheel is not its scroll event.
    world().GetInput().SetPointer({20, 20}, false);
    Wheel(0.3f);
    EXPECT_FLOAT_EQ(image->layout.scale.x, 0.5f);
}

// The world point where the pointer went down stays under it while the camera is dragged.
TEST_F(Components, Pan1AndPanZoomDragTheCameraFromWhereThePointerWentDown) {
    for (bool panZoom : {false, true}) {
        SCOPED_TRACE(panZoom ? "PanZoom" : "Pan1");
        TearDown();
        SetUp();
        auto* cam = MainCamera();
        engine::Object* o = world().CreateObject("dragger");
        // Both components keep the pressed world point in a touchStart of their own; the address
        // lets one test body read either.
        Vec3* start =
            panZoom ? &o->AddComponent<PanZoom>()->touchStart : &o->AddComponent<Pan1>()->touchStart;
        Pointer({700, 500}, true);
        Vec3 down = *start;
        // 160 pixels right of the centre is 160 x 5 / 960, about 0.83 units.
        EXPECT_NEAR(down.x, (700 - 540) * 5 / 960.0f, 1e-4);
        Pointer({600, 800}, true);
        // A second drag frame would show any error that adds up from frame to frame.
        Pointer({300, 900}, true);
        // Screen points count y upwards and pointer pixels downwards, hence 1920 - 900.
        Vec3 under = cam->ScreenToWorldPoint({300, 1920 - 900, 0});
        EXPECT_NEAR(under.x, down.x, 1e-3);
        EXPECT_NEAR(under.y, down.y, 1e-3);
    }
}

TEST_F(Components, PanMovesItsObjectAgainstTheFinger) {
    engine::Object* o = world().CreateObject("panned");
    o->AddComponent<Pan>();
    Down(1, {500, 500});
    Step();
    Move(1, {560, 470});  // 60 right, 30 up
    Step();
    Vec3 p = o->WorldPosition();
    // The step is pixels x 0.1 x the frame time of 1/60 s: 60 pixels right moves the object 0.1
    // left, and 30 up moves it 0.05 down.
    EXPECT_NEAR(p.x, -60 * 0.1 / 60, 1e-4);
    EXPECT_NEAR(p.y, -30 * 0.1 / 60, 1e-4);
}

TEST_F(Components, PictureZoomDoublesAndRestoresItsImageOnEachPress) {
    engine::Object* o = world().CreateObject("zoomable");
    o->layout = engine::RectTransform::Box({0.5f, 0.5f}, {100, 50}, {200, 200});
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>();
    auto* zoom = o->AddComponent<PictureZoom>();
    // Checked before any frame: both values are there once AddComponent returns, so the layout has
    // to be set before the component is added.
    EXPECT_EQ(zoom->originalPos, (Vec3{100, 50, 0}));
    EXPECT_EQ(zoom->ScreenSize, (Vec2{100, 50}));

    Press("zoomable");
    EXPECT_TRUE(zoom->isZoomed);
    EXPECT_EQ(o->layout.scale, (Vec2{2, 2}));
    Press("zoomable");
    EXPECT_FALSE(zoom->isZoomed);
    EXPECT_EQ(o->layout.scale, (Vec2{1, 1}));
    // Keeping just the one-character lines drops whatever else was logged; what remains is the
    // trace of both presses, in order.
    std::vector<std::string> lines;
    for (auto& line : LogLines())
        if (line.text.size() == 1) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"0", "3", "2", "0", "1", "4"}));

    // A press after Destroy must leave isZoomed false, where a live component would have turned it
    // true.
    zoom->Destroy();
    Press("zoomable");
    EXPECT_FALSE(zoom->isZoomed);
}

}  // namespace
}  // namespace corvain::testing
