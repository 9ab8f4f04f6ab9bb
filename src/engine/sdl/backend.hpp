#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sdl/input_translator.hpp"
#include "engine/sdl/scene_renderer.hpp"
#include "engine/sdl/window.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

// The window back-end of one world: pumps SDL events into its input and app hooks, steps it,
// draws it and presents. Focus lost and gained reach World::SetFocus; minimising sends the
// app to the background and restoring brings it back; F11 toggles full screen.
class Backend {
public:
    static std::unique_ptr<Backend> Open(World& world, const WindowConfig& config, std::string& error);

    // One frame: events, Step(dt), then drawing (skipped in the background).
    void Frame(double dt);
    // Input and one StepFrame(dt), without reading events or drawing.
    void Step(double dt);
    // Reads pending events; returns false once the window was asked to close.
    bool PumpEvents();
    // Draws the current state and presents it, when it differs from what was presented last.
    void Render();
    bool Presented() const { return presented_; }  // the last Render presented a frame
    // Runs `hook` once, right after the first frame is presented (work the start need not wait for).
    void AfterFirstPresent(std::function<void()> hook) { afterFirstPresent_ = std::move(hook); }
    // Draws the current state and reads it back as 0xAARRGGBB rows, top to bottom.
    bool Capture(std::vector<std::uint32_t>& pixels, int& width, int& height);
    // Draws the current state, saves exactly that as PNG, and presents it.
    bool Screenshot(const std::string& path, std::string& error);
    // Sleeps out the rest of a frame that began at `frameStart` (SDL_GetTicks64) when the
    // renderer does not wait for the display itself; in the background, waits for an event.
    void Pace(Uint64 frameStart);
    // Nothing was presented and the renderer has no work waiting: the world alone decides
    // whether the next frames may be slept through.
    bool Idle() const { return !presented_ && !renderer_->Busy(); }
    // Sleeps up to `seconds`, waking early for any event (input, a window change, a posted call).
    void WaitForEvent(double seconds);
    ~Backend();

    bool CloseRequested() const { return closeRequested_; }
    Window& GetWindow() { return *window_; }
    SceneRenderer& Renderer() { return *renderer_; }
    InputTranslator& Translator() { return input_; }

private:
    Backend(World& world, std::unique_ptr<Window> window);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void Background(bool enter);
    void SyncScreen();
    void Present();

    World& world_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneRenderer> renderer_;
    InputTranslator input_;
    std::function<void()> afterFirstPresent_;
    bool closeRequested_ = false;
    bool presented_ = false, everPresented_ = false;
    Uint32 wakeEvent_ = 0;  // pushed by World::Post from any thread
    // Also told by World::Post, for the drivers whose event queue cannot be waited on.
    struct Waker {
        std::mutex mutex;
        std::condition_variable wake;
        bool woken = false;
    };
    std::shared_ptr<Waker> waker_ = std::make_shared<Waker>();
    bool hasFocus_ = true;    // what the world was last told
    bool wantsFocus_ = true;  // what the window events of this batch say
};

}  // namespace engine::sdl
