#pragma once
#include <memory>
#include <string>

#include "app/frontend.hpp"
#include "app/options.hpp"

namespace engine::sdl {
class Backend;
}

namespace corvain {

// The game in an SDL2 window: drawing, sound, mouse, touch and keys.
class WindowFrontend : public Frontend {
public:
    static std::unique_ptr<WindowFrontend> Open(Game& game, const Options& options, std::string& error);
    ~WindowFrontend() override;

    void Frame() override;
    bool Screenshot(const std::string& path, std::string& error) override;
    bool PixelAt(engine::Vec2 canvasPoint, engine::Color& colour, std::string& error) override;
    // Frames at the display rate until the window closes or the game quits.
    void RunUntilClosed();
    // For benchmarks that watch the renderer's caches.
    engine::sdl::Backend& Backend();

private:
    struct Impl;
    explicit WindowFrontend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace corvain
