/*
 * Provides the fixture that the window tests build on: a world, a back-end drawing it at 540 by
 * 960, and a canvas with an opaque backdrop. A test adds panels and labels, pushes synthetic SDL
 * events, and calls Frame() so the back-end handles them. Capture() then copies the picture into
 * pixels_, which Pixel() reads, and PixelsOf() tells where an object lies in it.
 */
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/sdl/backend.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace sdl_test {

// Leaves out alpha, so colours compare by what is seen; the stream operator lets gtest print
// readable values on a mismatch.
struct Rgb {
    int r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
    friend std::ostream& operator<<(std::ostream& os, Rgb c) {
        return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

inline Rgb RgbOf(engine::Color c) { return {c.r, c.g, c.b}; }

// A bare world drawn by the real back-end in an offscreen window (tests run with
// SDL_VIDEODRIVER=offscreen), with a canvas to build on and helpers to read pixels back and
// feed SDL events through the back-end's own event pump.
class OffscreenWindow : public ::testing::Test {
protected:
    static constexpr engine::Color kBackdrop{40, 44, 52, 255};

    // A derived fixture that overrides this must call it before using canvas_ or backend_.
    void SetUp() override {
        std::string error;
        backend_ = engine::sdl::Backend::Open(world_, {"corvain test", 540, 960, false}, error);
        ASSERT_TRUE(backend_) << error;
        canvas_ = world_.CreateObject("Canvas");
        canvas_->layout = engine::RectTransform::Stretch();
        canvas_->AddComponent<engine::Canvas>();
        // Created first, so panels added to the canvas later are drawn over it.
        backdrop_ = Panel(canvas_, "backdrop", engine::RectTransform::Stretch(), kBackdrop);
    }
    // SDL's modifier state is global to the process; a Ctrl left set would turn the next test's
    // plain drag into a pinch.
    void TearDown() override { SDL_SetModState(KMOD_NONE); }

    // Returns the component rather than its object; GetObject() leads back to the object for
    // layout, activation or use as a parent.
    engine::Image* Panel(engine::Object* parent, const std::string& name, const engine::RectTransform& layout,
                         engine::Color color, float radius = 0) {
        engine::Object* o = world_.CreateObject(name, parent);
        o->layout = layout;
        auto* image = o->AddComponent<engine::Image>();
        image->color = color;
        image->cornerRadius = radius;
        return image;
    }
    engine::Label* Text(engine::Object* parent, const std::string& name, const std::string& text,
                        const engine::RectTransform& layout, engine::Color color) {
        engine::Object* o = world_.CreateObject(name, parent);
        o->layout = layout;
        auto* label = o->AddComponent<engine::Label>();
        label->text = text;
        label->color = color;
        return label;
    }

    void Resize(int width, int height) { backend_->GetWindow().SetSize(width, height); }
    // Passes a fixed step, so world time advances equally per call however long the drawing takes.
    void Frame() { backend_->Frame(1.0 / 60.0); }
    // Frames until controls that have just appeared take presses (World::kPressGuard).
    void PastPressGuard() {
        // Ten steps of 1/60 s come to about 0.17 s of world time.
        for (int i = 0; i < 10; ++i) Frame();
    }

    // Draws the current state and keeps the pixels for Pixel().
    void Capture() { ASSERT_TRUE(backend_->Capture(pixels_, width_, height_)) << SDL_GetError(); }
    // Needs an earlier Capture(), since at() throws on an empty buffer. Rows are stored top to
    // bottom: in a 540-wide picture, (270, 480) is index 480 * 540 + 270 = 259470.
    Rgb Pixel(int x, int y) const {
        std::uint32_t p = pixels_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                     static_cast<std::size_t>(x));
        // Red, green and blue sit in bits 16, 8 and 0, so 0xFF282C34 gives 40, 44, 52.
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
    // Where an object lands in output pixels.
    SDL_Rect PixelsOf(const engine::Object& o) const {
        // Fractions are cut off rather than rounded, so probes at an edge should keep a pixel or
        // more away.
        engine::Rect r = world_.CanvasToScreen(o.WorldRect());
        return {static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.Width()),
                static_cast<int>(r.Height())};
    }

    // SDL copies the event into its queue and returns 1 when it was added; 0 means an event filter
    // dropped it. Nothing reacts until a later Frame().
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void MouseButton(bool down, int x, int y, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = backend_->GetWindow().Id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void MouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = backend_->GetWindow().Id();
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    void WindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = backend_->GetWindow().Id();
        e.window.event = event;
        Push(e);
    }
    // Sends a press without a release, and takes the scancode from the current keyboard layout.
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = backend_->GetWindow().Id();
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        Push(e);
    }

    // Declared before backend_, which is opened on it: members are destroyed in reverse order, so
    // the back-end goes first.
    engine::World world_;
    std::unique_ptr<engine::sdl::Backend> backend_;
    engine::Object* canvas_ = nullptr;
    engine::Image* backdrop_ = nullptr;
    std::vector<std::uint32_t> pixels_;
    int width_ = 0, height_ = 0;
};

}  // namespace sdl_test
