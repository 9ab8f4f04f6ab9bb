#include "app/window_frontend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/fixed_step.hpp"
#include "engine/sdl/backend.hpp"
#include "engine/sdl/mixer_audio_device.hpp"
#include "scenes/ui_kit.hpp"

namespace corvain {

namespace {
constexpr SDL_TouchID kScriptTouchDevice = 7001;  // the script runner's own "touch screen"
}  // namespace

struct WindowFrontend::Impl {
    Game& game;
    std::unique_ptr<engine::sdl::Backend> backend;
    std::function<double()> clock;  // empty: the performance counter, with pacing
    engine::FixedStep stepper;
    // Frames the world said may pass with nothing happening (-1: any number), while it sleeps.
    std::int64_t quietAhead = 0;
    bool stepped = false;  // the last present ran a frame (and read the events)
    // The longest sleep while idle. What the services poll at frame end asks for its frame
    // (World::WakeAt) and what other threads hand the game is posted, which ends the sleep; this
    // only bounds how late a poller that does neither would be heard.
    static constexpr double kLongestIdleSleep = 10.0;

    double Now() const {
        if (clock) return clock();
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    // Closing the window quits the game (the store is committed) and ends every loop.
    void QuitIfClosed() {
        if (backend->CloseRequested() && !game.World().QuitRequested()) {
            game.World().RequestQuit();
            game.Quit();
        }
    }

    // One presented frame after `elapsed` real seconds: the whole frames due, then one drawing.
    void Present(double elapsed) {
        engine::World& world = game.World();
        if (world.InBackground()) {
            // Only real time moves, all of it; game time picks up afresh on return.
            backend->PumpEvents();
            world.PassRealTime(elapsed);
            stepper.Reset();
            QuitIfClosed();
            return;
        }
        if (quietAhead != 0) {
            // The frames slept through had nothing to do: they pass at once, the last one due is
            // stepped as usual, so game time still moves in whole frames.
            const auto whole = static_cast<std::int64_t>((stepper.Pending() + elapsed) / Game::kFrame);
            std::int64_t skip = whole - 1;
            if (quietAhead > 0) skip = std::min(skip, quietAhead);
            if (skip > 0) {
                world.SkipQuietFrames(skip, Game::kFrame);
                elapsed -= static_cast<double>(skip) * Game::kFrame;
            }
            quietAhead = 0;
        }
        int steps = stepper.Advance(elapsed);
        stepped = steps > 0;
        if (steps > 0) backend->PumpEvents();
        for (int i = 0; i < steps && !world.QuitRequested() && !world.InBackground(); ++i)
            backend->Step(Game::kFrame);
        QuitIfClosed();
        if (!world.QuitRequested() && !world.InBackground()) backend->Render();
    }

    // After a frame that showed nothing new and left nothing to do, sleeps until the next timed
    // work is due or an event comes; false when the frame is paced as usual.
    bool SleepWhileIdle() {
        engine::World& world = game.World();
        // An event that woke the sleep waits, unread, for the next frame: until then no sleep ends early.
        if (!stepped || world.QuitRequested() || world.InBackground() || !backend->Idle()) return false;
        quietAhead = world.FramesUntilDue(Game::kFrame);
        if (quietAhead == 0) return false;
        double seconds = kLongestIdleSleep;
        if (quietAhead > 0) seconds = std::min(seconds, static_cast<double>(quietAhead) * Game::kFrame);
        backend->WaitForEvent(seconds);
        return true;
    }
};

std::unique_ptr<WindowFrontend> WindowFrontend::Open(Game& game, const Options& options, std::string& error) {
    engine::sdl::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    auto backend = engine::sdl::Backend::Open(game.World(), config, error);
    if (!backend) return nullptr;
    backend->Renderer().SetLetterbox(ui::Theme::kBackdrop);
    game.World().SetAudioDevice(engine::sdl::MixerAudioDevice::Create());
    backend->AfterFirstPresent([&world = game.World()] {
        if (auto* audio = dynamic_cast<engine::sdl::MixerAudioDevice*>(&world.Audio())) audio->BeginOpening();
    });
    // The window is the display: its size, at a density that makes it 360 dp wide. Addresses go
    // to the desktop, and reachability follows the machine unless --offline holds it off.
    platform::LocalDevice& device = game.Device();
    engine::Vec2 screen = game.World().ScreenSize();
    device.display = {screen.x, screen.y, 160.0f * screen.x / 360.0f};
    device.openOnDesktop = true;
    device.followMachine = !options.offline;
    return std::unique_ptr<WindowFrontend>(
        new WindowFrontend(std::make_unique<Impl>(Impl{game, std::move(backend), {}, {}})));
}

bool WindowFrontend::NoDisplay() { return engine::sdl::NoDisplayNamed(); }

WindowFrontend::WindowFrontend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WindowFrontend::~WindowFrontend() {
    // The game outlives the window; its players must not reach a closed mixer.
    impl_->game.World().SetAudioDevice(std::make_unique<engine::RecordingAudioDevice>());
}

// Scripts step exactly one headless frame per call, so they time the same with a window.
void WindowFrontend::Frame() {
    impl_->backend->Frame(Game::kFrame);
    impl_->QuitIfClosed();
}

void WindowFrontend::Finger(FingerAction action, int id, engine::Vec2 screen) {
    engine::Vec2 size = impl_->game.World().ScreenSize();
    SDL_Event event{};
    event.type = action == FingerAction::Down   ? SDL_FINGERDOWN
                 : action == FingerAction::Move ? SDL_FINGERMOTION
                                                : SDL_FINGERUP;
    event.tfinger.touchId = kScriptTouchDevice;
    event.tfinger.fingerId = id;
    event.tfinger.x = screen.x / size.x;
    event.tfinger.y = screen.y / size.y;
    event.tfinger.pressure = action == FingerAction::Up ? 0.0f : 1.0f;
    SDL_PushEvent(&event);
}

void WindowFrontend::Mouse(MouseAction action, engine::Vec2 screen, int clicks) {
    // Mouse events come in window coordinates, which a HiDPI screen doubles into pixels.
    engine::Vec2 scale = impl_->backend->GetWindow().PixelsPerPoint();
    int x = static_cast<int>(std::lround(screen.x / scale.x)),
        y = static_cast<int>(std::lround(screen.y / scale.y));
    SDL_Event event{};
    event.button.windowID = impl_->backend->GetWindow().Id();  // the same field in a motion event
    if (action == MouseAction::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
    } else {
        held_ = action == MouseAction::Down;
        event.type = held_ ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = held_ ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = static_cast<Uint8>(std::clamp(clicks, 1, 255));
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void WindowFrontend::Wheel(float notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = notches;
    event.wheel.y = static_cast<Sint32>(std::lround(notches));
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

void WindowFrontend::EndingProcess() {
    if (auto* mixer = dynamic_cast<engine::sdl::MixerAudioDevice*>(&impl_->game.World().Audio()))
        mixer->LeaveOpenAtExit();
}

void WindowFrontend::SetClock(std::function<double()> now) { impl_->clock = std::move(now); }

bool WindowFrontend::Screenshot(const std::string& path, std::string& error) {
    return impl_->backend->Screenshot(path, error);
}

bool WindowFrontend::PixelAt(engine::Vec2 canvasPoint, engine::Color& colour, std::string& error) {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    if (!impl_->backend->Capture(pixels, width, height)) {
        error = "cannot read the window back";
        return false;
    }
    engine::Rect at = impl_->game.World().CanvasToScreen({canvasPoint, canvasPoint});
    int x = static_cast<int>(at.min.x), y = static_cast<int>(at.min.y);
    if (x < 0 || y < 0 || x >= width || y >= height) {
        error = "the point is outside the window";
        return false;
    }
    std::uint32_t argb =
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    colour = {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
              static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
    return true;
}

engine::sdl::Backend& WindowFrontend::Backend() { return *impl_->backend; }

void WindowFrontend::RunUntilClosed() {
    engine::World& world = impl_->game.World();
    double last = impl_->Now();
    while (!world.QuitRequested()) {
        Uint64 start = SDL_GetTicks64();
        double now = impl_->Now();
        impl_->Present(now - last);
        last = now;
        if (!impl_->clock && !impl_->SleepWhileIdle()) impl_->backend->Pace(start);
    }
}

}  // namespace corvain
