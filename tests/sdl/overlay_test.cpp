/*
 * Checks that an object under the world's overlay root is drawn above the scene, takes the tap
 * meant for what it covers, and survives a scene load. Two press counters show who received the
 * tap, and pixel probes inside and just outside the ad show the drawing order.
 */
#include <gtest/gtest.h>

#include "sdl/offscreen_window.hpp"

namespace sdl_test {
namespace {

using engine::RectTransform;

// A stand-in's full-screen test ad: above every screen, first to take a tap, and still there
// after the screen under it changes.
class Overlay : public OffscreenWindow {};

TEST_F(Overlay, IsDrawnAboveTheSceneTakesTapsFirstAndOutlivesSceneLoads) {
    int scenePresses = 0, adPresses = 0;
    world_.RegisterScene("Menu", [&](engine::World& w) {
        engine::Object* canvas = w.CreateObject("Canvas");
        canvas->layout = RectTransform::Stretch();
        engine::Object* play = w.CreateObject("btnPlay", canvas);
        play->layout = RectTransform::Stretch();
        play->AddComponent<engine::Image>()->color = {62, 74, 96, 255};
        play->AddComponent<engine::Button>()->AddListener([&] { ++scenePresses; });
    });
    world_.LoadSceneNow("Menu");

    engine::Object* ad = world_.CreateObject("testAd", world_.Overlay());
    // In the 540-wide window 800 canvas units become 400 pixels, so the ad spans x 70 to 470 and y
    // 280 to 680.
    ad->layout = RectTransform::Box({0.5f, 0.5f}, {0, 0}, {800, 800});
    ad->AddComponent<engine::Image>()->color = {250, 250, 250, 255};
    ad->AddComponent<engine::Button>()->AddListener([&] { ++adPresses; });
    // Created after the scene, yet the scene's later objects stay under it.
    world_.CreateObject("late", world_.Find("Canvas"))->AddComponent<engine::Image>()->color = {0, 200, 0,
                                                                                                255};
    world_.Find("late")->layout = RectTransform::Stretch();
    PastPressGuard();

    SDL_Rect r = PixelsOf(*ad);
    Capture();
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h / 2), (Rgb{250, 250, 250}));
    // At x = 65, just left of the ad, the late panel shows over the button.
    EXPECT_EQ(Pixel(r.x - 5, r.y + r.h / 2), (Rgb{0, 200, 0}));

    MouseButton(true, r.x + r.w / 2, r.y + r.h / 2);
    MouseButton(false, r.x + r.w / 2, r.y + r.h / 2);
    Frame();
    EXPECT_EQ(adPresses, 1);
    EXPECT_EQ(scenePresses, 0);

    // The load takes effect during the next Frame(), unlike LoadSceneNow above.
    world_.LoadScene("Menu");
    Frame();
    // Compares the pointer before using it, to show that the same object remains and not a new one
    // of that name.
    EXPECT_EQ(world_.Find("testAd"), ad);
    EXPECT_TRUE(ad->KeptAcrossLoads());
    Capture();
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h / 2), (Rgb{250, 250, 250}));
}

}  // namespace
}  // namespace sdl_test
