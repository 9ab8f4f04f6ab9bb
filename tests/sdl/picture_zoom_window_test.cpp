#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/static_state.hpp"
#include "sdl/offscreen_window.hpp"
#include "zoom/pinch_and_zoom_new.hpp"
#include "zoom/ui_zoom_image.hpp"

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
                                picture->AddComponent<corvain::UIZoomImage>();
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

// The mouse emulation drives the same component as fingers: Ctrl + drag spreads two fingers
// about the window centre, a plain drag pans, the wheel over the picture is UIZoomImage's.
TEST_F(PictureInWindow, CtrlDragPinchesAPlainDragPansAndTheWheelZooms) {
    SDL_SetModState(KMOD_LCTRL);
    MouseButton(true, 300, 480);
    Frame();
    for (int i = 1; i <= 5; ++i) {
        MouseMove(300 + 20 * i, 480);
        Frame();
    }
    MouseButton(false, 400, 480);
    Frame();
    SDL_SetModState(KMOD_NONE);
    EXPECT_NEAR(Pivot()->layout.scale.x, 1.35, 1e-4);
    EXPECT_NEAR(Picture()->WorldPosition().x, 0, 0.01);
    EXPECT_NEAR(Picture()->WorldPosition().y, 0, 0.01);

    // 100 pixels right: 10 world units, within 470 x 0.35.
    MouseButton(true, 270, 480);
    Frame();
    for (int i = 1; i <= 4; ++i) {
        MouseMove(270 + 25 * i, 480);
        Frame();
    }
    MouseButton(false, 370, 480);
    Frame();
    EXPECT_NEAR(Picture()->WorldPosition().x, 10, 0.01);
    EXPECT_NEAR(Picture()->WorldPosition().y, 0, 0.01);

    MouseMove(270, 480);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    Push(wheel);
    Frame();
    EXPECT_NEAR(Picture()->layout.scale.x, 1.2, 1e-4);
    EXPECT_NEAR(Pivot()->layout.scale.x, 1.35, 1e-4);

    // The zoomed picture stays inside its card: just outside it the backdrop shows.
    Capture();
    EXPECT_EQ(Pixel(270, 480), (Rgb{200, 120, 60}));
    EXPECT_EQ(Pixel(270, 325), RgbOf(kBackdrop));
    EXPECT_EQ(Pixel(30, 480), RgbOf(kBackdrop));
}

}  // namespace
}  // namespace sdl_test
