#include "app/window_frontend.hpp"

#include <algorithm>

#include "engine/sdl/backend.hpp"
#include "engine/sdl/mixer_audio_device.hpp"

namespace corvain {

struct WindowFrontend::Impl {
    Game& game;
    std::unique_ptr<engine::sdl::Backend> backend;

    // Closing the window quits the game (the store is committed) and ends every loop.
    void Step(double dt) {
        backend->Frame(dt);
        if (backend->CloseRequested() && !game.World().QuitRequested()) {
            game.World().RequestQuit();
            game.Quit();
        }
    }
};

std::unique_ptr<WindowFrontend> WindowFrontend::Open(Game& game, const Options& options, std::string& error) {
    engine::sdl::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    auto backend = engine::sdl::Backend::Open(game.World(), config, error);
    if (!backend) return nullptr;
    game.World().SetAudioDevice(engine::sdl::MixerAudioDevice::Open());
    return std::unique_ptr<WindowFrontend>(
        new WindowFrontend(std::make_unique<Impl>(Impl{game, std::move(backend)})));
}

WindowFrontend::WindowFrontend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WindowFrontend::~WindowFrontend() {
    // The game outlives the window; its players must not reach a closed mixer.
    impl_->game.World().SetAudioDevice(std::make_unique<engine::RecordingAudioDevice>());
}

// Scripts step exactly one headless frame per call, so they time the same with a window.
void WindowFrontend::Frame() { impl_->Step(Game::kFrame); }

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
    constexpr double kLongestFrame = 0.1;  // a stall (a drag of the window, a breakpoint) is one long frame
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double dt = Game::kFrame;
    while (!world.QuitRequested()) {
        Uint64 start = SDL_GetTicks64();
        // In the background only real time moves, and all of it.
        impl_->Step(world.InBackground() ? dt : std::min(dt, kLongestFrame));
        impl_->backend->Pace(start);
        Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
    }
}

}  // namespace corvain
