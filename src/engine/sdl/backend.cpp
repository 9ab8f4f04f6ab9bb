/*
 * Ties an SDL window, a scene renderer and an input translator to one World. Frame pumps the
 * waiting events, steps the world, then renders unless the world is in the background. Render
 * leaves in presented_ whether anything was shown, and Pace, called after it, uses that to decide
 * if the frame must sleep. Calls posted to the world end WaitForEvent early, through a pushed SDL
 * event or the waker's flag.
 */
#include "engine/sdl/backend.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/sdl/present_signal.hpp"

namespace engine::sdl {

std::unique_ptr<Backend> Backend::Open(World& world, const WindowConfig& config, std::string& error) {
    auto window = Window::Open(config, error);
    if (!window) return nullptr;
    std::unique_ptr<Backend> backend(new Backend(world, std::move(window)));
    // Gives the world its screen size and the input its pixel scale before the first frame runs.
    backend->SyncScreen();
    world.GetInput().SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    return backend;
}

Backend::Backend(World& world, std::unique_ptr<Window> window)
    : world_(world),
      window_(std::move(window)),
      renderer_(std::make_unique<SceneRenderer>(window_->Renderer())),
      input_(world) {
    // SDL returns (Uint32)-1 when no event numbers are left; the callback then skips the push and
    // only sets the flag.
    wakeEvent_ = SDL_RegisterEvents(1);
    // Captures the event type and the waker but not this, so the callback touches no member of the
    // backend.
    world_.SetWakeUp([type = wakeEvent_, waker = waker_] {
        if (type != static_cast<Uint32>(-1)) {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        }
        std::lock_guard lock(waker->mutex);
        // Set under the mutex and kept until a wait consumes it, so a wake that comes before the
        // wait starts is not lost.
        waker->woken = true;
        waker->wake.notify_one();
    });
}

Backend::~Backend() { world_.SetWakeUp(nullptr); }

void Backend::SyncScreen() {
    world_.SetScreenSize(window_->OutputSize());
    input_.SetPixelsPerPoint(window_->PixelsPerPoint());
}

bool Backend::PumpEvents() {
    SyncScreen();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                closeRequested_ = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                renderer_->Invalidate();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID == window_->Id()) HandleWindowEvent(e.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Background(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Background(false);
                break;
            case SDL_KEYDOWN:
                // The first F11 press stays here; its key repeats go on to the input like other
                // keys.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    window_->ToggleFullscreen();
                    break;
                }
                input_.Handle(e);
                break;
            default:
                input_.Handle(e);
                break;
        }
    }
    // Focus changes settle after the whole batch: a minimise arrives together with its focus
    // loss, and the world should hear of it once.
    if (wantsFocus_ != hasFocus_ && !world_.InBackground()) {
        hasFocus_ = wantsFocus_;
        world_.SetFocus(hasFocus_);
    }
    return !closeRequested_;
}

void Backend::Background(bool enter) {
    // Minimising and an app switch can both report the same change; the second report ends here.
    if (enter == world_.InBackground()) return;
    if (enter) {
        world_.EnterBackground();
        // Both flags move together, so the comparison at the end of PumpEvents finds no focus
        // change left to report.
        hasFocus_ = wantsFocus_ = false;
    } else {
        world_.EnterForeground();
        hasFocus_ = wantsFocus_ = true;
    }
}

void Backend::HandleWindowEvent(const SDL_WindowEvent& w) {
    // Render skips a frame that looks like the last, so the renderer is told of every window
    // event, whatever its kind.
    renderer_->Invalidate();
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SyncScreen();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            wantsFocus_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            wantsFocus_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Background(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            Background(false);
            break;
        default:
            break;
    }
}

void Backend::Frame(double dt) {
    PumpEvents();
    Step(dt);
    // Asked after the step, because the events just pumped may have sent the world to the
    // background.
    if (!world_.InBackground()) Render();
}

void Backend::Step(double dt) {
    input_.BeforeFrame();
    world_.StepFrame(dt);
    input_.AfterFrame();
}

void Backend::Render() {
    // A frame that looks like the last one is neither drawn nor presented.
    presented_ = renderer_->Draw(world_) || !everPresented_;
    if (!presented_) return;
    Present();
    everPresented_ = true;
    SignalFirstPresent();
    // The member is emptied before the call, so the callback runs once and may set a new one from
    // inside.
    if (afterFirstPresent_) std::exchange(afterFirstPresent_, nullptr)();
}

void Backend::Present() {
    renderer_->Show();
    SDL_RenderPresent(window_->Renderer());
}

bool Backend::Capture(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    SyncScreen();
    renderer_->DrawComplete(world_);
    // SDL reads pixels from the current render target, so the renderer's own is selected for the
    // read and the window restored afterwards.
    SDL_SetRenderTarget(window_->Renderer(), renderer_->Target());
    const bool read = window_->ReadPixels(pixels, width, height);
    SDL_SetRenderTarget(window_->Renderer(), nullptr);
    return read;
}

bool Backend::Screenshot(const std::string& path, std::string& error) {
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    bool saved = false;
    if (!Capture(pixels, w, h)) {
        // Fetched before Present, whose SDL calls could replace the message.
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    } else {
        saved = Window::SavePng(pixels, w, h, path, error);
    }
    Present();
    return saved;
}

void Backend::WaitForEvent(double seconds) {
    // Fractions of a millisecond are dropped: 0.25 s waits 250 ms, while 0.0005 s becomes 0 and
    // returns at once.
    const auto ms = static_cast<int>(std::max(0.0, seconds) * 1000.0);
    if (ms <= 0) return;
    // Without a display there is nothing to wait on, and SDL would poll every millisecond: only
    // a posted call ends the sleep early there.
    if (window_->VideoDriver() == "offscreen" || window_->VideoDriver() == "dummy") {
        std::unique_lock lock(waker_->mutex);
        waker_->wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return waker_->woken; });
        // Consumes the wake, or the next wait would return immediately.
        waker_->woken = false;
    } else {
        // With a null event SDL leaves what arrived in the queue, for PumpEvents to handle.
        SDL_WaitEventTimeout(nullptr, ms);
    }
}

void Backend::Pace(Uint64 frameStart) {
    if (world_.InBackground()) {
        SDL_WaitEventTimeout(nullptr, 100);
        return;
    }
    // Presenting waits for the display; a frame that presented nothing sleeps out its time.
    if (window_->Vsync() && presented_) return;
    // Whole milliseconds: at 60 Hz the period is 16, so a frame that took 5 sleeps 11.
    Uint64 period = 1000 / static_cast<Uint64>(window_->RefreshRate());
    Uint64 spent = SDL_GetTicks64() - frameStart;
    if (spent < period) SDL_Delay(static_cast<Uint32>(period - spent));
}

}  // namespace engine::sdl
