#pragma once
#include <string>

#include "app/frontend.hpp"
#include "engine/camera.hpp"
#include "support/game_fixture.hpp"
#include "zoom/pinch_and_zoom_new.hpp"

namespace corvain::testing {

// Headless fingers on a bare screen of 1080 x 1920 pixels (a pixel is a canvas unit, y down).
// A picture card of 940 x 600 sits at the canvas centre, so card world (x, y) is pixel
// (540 + x, 960 - y).
class ZoomFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        frontend = std::make_unique<HeadlessFrontend>(*game);
    }

    static constexpr engine::Vec2 kCardSize{940, 600};

    // A scene holding one picture card like a case page's; built as scenes are, so the
    // picture's camera is set before its components are created.
    void OpenPictureScene(const std::string& name) {
        world().RegisterScene(name, [](engine::World& w) {
            engine::Object* card = w.CreateObject("pictureCard");
            card->layout = engine::RectTransform::Box({0.5f, 0.5f}, {0, 0}, kCardSize);
            card->AddComponent<engine::ScrollView>()->vertical = false;
            auto* camera = card->AddComponent<engine::Camera>();
            engine::Object* picture = w.CreateObject("picture", card);
            picture->layout = engine::RectTransform::Stretch();
            picture->AddComponent<engine::Image>();
            picture->AddComponent<PinchAndZoomNew>()->camera = camera;
        });
        world().LoadSceneNow(name);
        Frames(1);
    }
    engine::Object* Picture() { return world().Find("picture"); }
    engine::Object* Pivot() { return world().Find("ParentObject"); }
    PinchAndZoomNew* Zoom() { return Picture()->GetComponent<PinchAndZoomNew>(); }
    float ScaleX() { return Pivot()->layout.scale.x; }
    engine::Vec3 PicturePos() { return Picture()->WorldPosition(); }

    static engine::Vec2 Pixel(engine::Vec2 cardWorld) { return {540 + cardWorld.x, 960 - cardWorld.y}; }

    void Down(int id, engine::Vec2 pixel) { frontend->Finger(Frontend::FingerAction::Down, id, pixel); }
    void Move(int id, engine::Vec2 pixel) { frontend->Finger(Frontend::FingerAction::Move, id, pixel); }
    void Up(int id, engine::Vec2 pixel) { frontend->Finger(Frontend::FingerAction::Up, id, pixel); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) frontend->Frame();
    }

    // Two fingers about a card point, `from` pixels apart, spreading by `perFrame` pixels each
    // frame for `frames` frames (negative: closing), then lifted unless told otherwise.
    void Pinch(engine::Vec2 about, float from, float perFrame, int frames, bool lift = true) {
        engine::Vec2 centre = Pixel(about);
        float d = from;
        Down(1, centre - engine::Vec2{d / 2, 0});
        Down(2, centre + engine::Vec2{d / 2, 0});
        Step();
        for (int i = 0; i < frames; ++i) {
            d += perFrame;
            Move(1, centre - engine::Vec2{d / 2, 0});
            Move(2, centre + engine::Vec2{d / 2, 0});
            Step();
        }
        if (!lift) return;
        Up(1, centre - engine::Vec2{d / 2, 0});
        Up(2, centre + engine::Vec2{d / 2, 0});
        Step();
    }
    // One finger down at a card point, moved by `by` pixels (y down) over `frames`, lifted.
    void Drag(engine::Vec2 at, engine::Vec2 by, int frames) {
        engine::Vec2 p = Pixel(at);
        Down(1, p);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Move(1, p + by * (static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
        Up(1, p + by);
        Step();
    }
    void DoubleTap(engine::Vec2 at) {
        for (int i = 0; i < 2; ++i) {
            Down(1, Pixel(at));
            Step();
            Up(1, Pixel(at));
            Step();
        }
    }

    std::unique_ptr<HeadlessFrontend> frontend;
};

}  // namespace corvain::testing
