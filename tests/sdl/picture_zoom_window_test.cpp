#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/static_state.hpp"
#include "sdl/offscreen_window.hpp"
#include "zoom/pinch_and_zoom_new.hpp"
#include "zoom/mouse_zoom.hpp"

namespace sdl_test {
namespace {

// A picture card as a case page has it, in the 540 x 960 offscreen window: the card is at the
// window centre (270, 480), 470 x 300 pixels.
class PictureInWindow : public OffscreenWindow {
protected:
    void SetUp() override {
        engine::StaticState::ResetAll();  // the shared last scale point
        OffscreenWindow::SetUp();
        engine::Prefab card{"pictureCard", [](engine::Object& root) {
                                root.layout = engine::RectTransform::Box({0.5f, 0.5f}, {0, 0}, {940, 600});
                                auto* clip = root.AddComponent<engine::ScrollView>();
                                clip->vertical = false;
                                clip->movement = engine::ScrollView::Movement::Unrestricted;
                                auto* camera = root.AddComponent<engine::Camera>();
                                engine::Object* picture = root.GetWorld().CreateObject("picture", &root);
                                picture->layout = engine::RectTransform::Stretch();
                                picture->AddComponent<engine::Image>()->color = {200, 120, 60, 255};
                                picture->AddComponent<corvain::PinchAndZoomNew>()->camera = camera;
                                picture->AddComponent<corvain::MouseZoom>();
                            }};
        world_.Instantiate(card, canvas_, false);
        Frame();
    }
    void TearDown() override {
        OffscreenWindow::TearDown();
        engine::StaticState::ResetAll();
    }
    engine::Object* Pivot() { return world_.Find("ParentObject"); }
    engine::Object* Picture() { return world_.Find("picture"); }
};

// The mouse in a window: the wheel zooms about the pointer, a plain drag pans the zoomed picture
// by the distance dragged, a double click restores it, and Ctrl + drag pinches about the press
// point. The card is 470 x 300 pixels at half scale: a pixel is two world units.
TEST_F(PictureInWindow, TheWheelZoomsAboutThePointerADragPansByItsDistanceAndADoubleClickRestores) {
    auto wheel = [&](float notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        Push(e);
        Frame();
    };
    // 80 pixels right of and 50 above the card's centre: world (160, 100) stays under the pointer.
    MouseMove(350, 430);
    wheel(2);
    EXPECT_NEAR(Pivot()->layout.scale.x, 1.5625, 1e-4);
    EXPECT_NEAR(Picture()->WorldPosition().x, 160 - 1.5625 * 160, 0.01);
    EXPECT_NEAR(Picture()->WorldPosition().y, 100 - 1.5625 * 100, 0.01);

    // 40 pixels to the left: 80 world units, the whole distance dragged.
    MouseButton(true, 270, 480);
    Frame();
    for (int i = 1; i <= 4; ++i) {
        MouseMove(270 - 10 * i, 480);
        Frame();
    }
    MouseButton(false, 230, 480);
    Frame();
    EXPECT_NEAR(Picture()->WorldPosition().x, -90 - 80, 0.01);

    // The zoomed picture stays inside its card: just outside it the backdrop shows.
    Capture();
    EXPECT_EQ(Pixel(270, 480), (Rgb{200, 120, 60}));
    EXPECT_EQ(Pixel(270, 325), RgbOf(kBackdrop));
    EXPECT_EQ(Pixel(30, 480), RgbOf(kBackdrop));

    MouseButton(true, 270, 480, 1);
    MouseButton(false, 270, 480, 1);
    Frame();
    MouseButton(true, 270, 480, 2);
    Frame();
    MouseButton(false, 270, 480, 2);
    Frame();
    EXPECT_FLOAT_EQ(Pivot()->layout.scale.x, 1);
    EXPECT_NEAR(Picture()->WorldPosition().x, 0, 0.01);

    // Ctrl + drag from 40 pixels right of the centre: the pinch's centre is the press point.
    SDL_SetModState(KMOD_LCTRL);
    MouseButton(true, 310, 480);
    Frame();
    for (int i = 1; i <= 5; ++i) {
        MouseMove(310 + 10 * i, 480);
        Frame();
    }
    MouseButton(false, 360, 480);
    Frame();
    SDL_SetModState(KMOD_NONE);
    EXPECT_NEAR(Pivot()->layout.scale.x, 1.35, 1e-4);
    EXPECT_NEAR(Pivot()->WorldPosition().x, 80, 0.01);
}

}  // namespace
}  // namespace sdl_test
