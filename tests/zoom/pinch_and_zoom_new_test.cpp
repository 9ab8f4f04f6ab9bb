#include <gtest/gtest.h>

#include "zoom/zoom_fixture.hpp"

namespace corvain::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class PinchAndZoomNewTest : public ZoomFixture {
protected:
    void SetUp() override {
        ZoomFixture::SetUp();
        OpenPictureScene("ZoomA");
    }
    void ExpectAtStart() {
        EXPECT_FLOAT_EQ(Pivot()->layout.scale.x, 1);
        EXPECT_FLOAT_EQ(Pivot()->layout.scale.y, 1);
        EXPECT_NEAR(PicturePos().x, 0, 0.01);
        EXPECT_NEAR(PicturePos().y, 0, 0.01);
        EXPECT_NEAR(Pivot()->WorldPosition().x, 0, 0.01);
        EXPECT_NEAR(Pivot()->WorldPosition().y, 0, 0.01);
    }
};

TEST_F(PinchAndZoomNewTest, StartMakesAPivotAroundThePictureAndTakesTheCardAsTheScreen) {
    ASSERT_NE(Pivot(), nullptr);
    EXPECT_EQ(Picture()->Parent(), Pivot());
    EXPECT_EQ(Pivot()->Parent(), world().Find("pictureCard"));
    // The card's top right corner in its own world, and the picture drawn where it was.
    EXPECT_NEAR(Zoom()->ScreenSize.x, 470, 0.01);
    EXPECT_NEAR(Zoom()->ScreenSize.y, 300, 0.01);
    EXPECT_EQ(Picture()->WorldRect(), world().Find("pictureCard")->WorldRect());
    EXPECT_FALSE(Zoom()->isMousePressed);
    ExpectAtStart();
}

// Each frame the fingers move apart adds 0.07, however far they moved.
TEST_F(PinchAndZoomNewTest, TenFramesOfSpreadingFromOneGiveOnePointSevenAtAnySpeed) {
    for (float perFrame : {1.0f, 40.0f, 300.0f}) {
        SCOPED_TRACE(perFrame);
        Pinch({0, 0}, 100, perFrame, 10, false);
        EXPECT_NEAR(ScaleX(), 1.7, 1e-4);
        EXPECT_FLOAT_EQ(Pivot()->layout.scale.y, Pivot()->layout.scale.x);
        Up(1, {0, 0});
        Up(2, {0, 0});
        Step();
        DoubleTap({0, 0});
    }
}

TEST_F(PinchAndZoomNewTest, TheZoomStopsAtSixAndAtZeroPointSix) {
    Pivot()->layout.scale = {5.95f, 5.95f};
    Pinch({0, 0}, 100, 10, 1, false);
    EXPECT_FLOAT_EQ(ScaleX(), 6);
    for (int i = 0; i < 5; ++i) {
        Move(1, Pixel({-100, 0}));
        Move(2, Pixel({100 + 10.0f * static_cast<float>(i), 0}));
        Step();
    }
    EXPECT_FLOAT_EQ(ScaleX(), 6);
    Up(1, {});
    Up(2, {});
    Step();

    // From 0.65 pinching in gives 0.6 and stays; letting go resets to 1 at the start place.
    Pivot()->layout.scale = {0.65f, 0.65f};
    Pinch({120, 80}, 400, -10, 4, false);
    EXPECT_FLOAT_EQ(ScaleX(), 0.6f);
    Up(1, {});
    Step();
    ExpectAtStart();
}

TEST_F(PinchAndZoomNewTest, AtScaleOneTheFingerPansNothing) {
    Drag({0, 0}, {300, -200}, 10);
    ExpectAtStart();
}

// x = 0.1 px per pixel, then `> L` and `< -L`: below scale 1 the second comparison wins.
TEST_F(PinchAndZoomNewTest, PanLimitsPerAxisWithTheSecondComparisonWinningBelowOne) {
    struct Case {
        Vec2 scale;
        Vec2 drag;  // pixels, y down
        Vec2 expected;
    } cases[] = {
        {{2, 2}, {300, -200}, {30, 20}},      // within the limits
        {{2, 2}, {9000, 9000}, {470, -300}},  // held at the card's edges: half of 940 x 600
        {{1.5f, 3}, {-9000, -9000}, {-235, 600}},
        {{0.8f, 0.8f}, {300, 0}, {94, 60}},  // 470 x 0.2 and 300 x 0.2, whichever way
        {{0.8f, 0.8f}, {-300, 0}, {94, 60}},
        {{0.7f, 1}, {-50, 0}, {141, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.scale.x << "x" << c.scale.y << " drag " << c.drag.x << "," << c.drag.y);
        Pivot()->layout.scale = c.scale;
        Drag({0, 0}, c.drag, 10);
        EXPECT_NEAR(PicturePos().x, c.expected.x, 0.01);
        EXPECT_NEAR(PicturePos().y, c.expected.y, 0.01);
        DoubleTap({300, 200});
        ExpectAtStart();
    }
}

TEST_F(PinchAndZoomNewTest, ADoubleTapRestoresWhateverTheZoom) {
    struct Case {
        float perFrame;
        int frames;
    } cases[] = {{-10, 3}, {10, 5}, {10, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        Pinch({200, -120}, 300, c.perFrame, c.frames, false);
        Up(1, {});
        Up(2, {});
        Step();
        Drag({0, 0}, {150, 90}, 5);
        DoubleTap({-300, 100});
        ExpectAtStart();
    }
}

// A pinch centre outside the card (the window's Ctrl-drag mirrors about the window centre)
// leaves the picture beyond the pan limits; lifting a finger pulls it back.
TEST_F(PinchAndZoomNewTest, LiftingAfterAPinchPullsAGrownPictureBackWithinTheCard) {
    Pinch({0, -700}, 200, 20, 5, false);
    EXPECT_NEAR(ScaleX(), 1.35, 1e-4);
    EXPECT_NEAR(PicturePos().y, -700 + 700 * 1.35, 0.05);
    Up(2, {});
    Step();
    EXPECT_NEAR(PicturePos().y, 300 * 0.35, 0.01);
    EXPECT_NEAR(PicturePos().x, 0, 0.01);
    EXPECT_NEAR(ScaleX(), 1.35, 1e-4);
}

TEST_F(PinchAndZoomNewTest, AMouseAloneOnlyChangesIsMousePressed) {
    engine::Rect before = Picture()->WorldRect();
    world().GetInput().SetPointer(Pixel({100, 50}), true);
    Step();
    EXPECT_TRUE(Zoom()->isMousePressed);
    world().GetInput().SetPointer(Pixel({400, -50}), true);
    Step();
    world().GetInput().SetPointer(Pixel({400, -50}), false);
    Step();
    EXPECT_FALSE(Zoom()->isMousePressed);
    EXPECT_EQ(Picture()->WorldRect(), before);
    ExpectAtStart();
}

// The last scale point is one value for every picture and outlives the scene: a first step in
// a new scene exactly there leaves the pivot where it is; anywhere else moves it.
TEST_F(PinchAndZoomNewTest, TheLastScalePointIsSharedAcrossPicturesAndScenes) {
    Pinch({100, 50}, 100, 10, 1);
    EXPECT_EQ(static_cast<Vec3>(PinchAndZoomNew::prevPos), (Vec3{100, 50, 0}));

    OpenPictureScene("ZoomB");
    Pinch({100, 50}, 100, 10, 1, false);
    EXPECT_NEAR(ScaleX(), 1.07, 1e-4);
    EXPECT_NEAR(Pivot()->WorldPosition().x, 0, 0.01);
    EXPECT_NEAR(Pivot()->WorldPosition().y, 0, 0.01);
    Up(1, {});
    Up(2, {});
    Step();

    OpenPictureScene("ZoomC");
    Pinch({-60, 40}, 100, 10, 1, false);
    EXPECT_NEAR(Pivot()->WorldPosition().x, -60, 0.01);
    EXPECT_NEAR(Pivot()->WorldPosition().y, 40, 0.01);
    // Moving the pivot did not move the picture on the screen before the scale changed it.
    EXPECT_NEAR(PicturePos().x, -60 + 60 * 1.07, 0.01);
    EXPECT_NEAR(PicturePos().y, 40 - 40 * 1.07, 0.01);
}

TEST_F(PinchAndZoomNewTest, WithoutACameraItSaysSoAndLeavesThePictureAlone) {
    world().RegisterScene("NoCamera", [](engine::World& w) {
        engine::Object* picture = w.CreateObject("picture");
        picture->AddComponent<engine::Image>();
        picture->AddComponent<PinchAndZoomNew>();
    });
    world().LoadSceneNow("NoCamera");
    Pinch({0, 0}, 100, 10, 3);
    EXPECT_TRUE(Logged("PinchAndZoomNew: no camera for 'picture'"));
    EXPECT_EQ(Pivot(), nullptr);
}

}  // namespace
}  // namespace corvain::testing
