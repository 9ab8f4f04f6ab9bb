#pragma once
#include <functional>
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
    // Nothing names a display or a video driver, so a window could only be drawn where nobody
    // sees it; the game refuses to start such a window (SDL_VIDEODRIVER=offscreen asks for one).
    static bool NoDisplay();
    ~WindowFrontend() override;

    void Frame() override;
    bool Screenshot(const std::string& path, std::string& error) override;
    bool PixelAt(engine::Vec2 canvasPoint, engine::Color& colour, std::string& error) override;
    // As SDL finger events, read by the next frame like those of a real touch screen.
    void Finger(FingerAction action, int id, engine::Vec2 screen) override;
    // As SDL mouse events of the window.
    void Mouse(MouseAction action, engine::Vec2 screen, int clicks) override;
    void Wheel(float notches) override;
    void EndingProcess() override;
    // Presents at the display rate until the window closes or the game quits. Each present
    // runs the whole 1/60 s frames of real time that have passed (see engine::FixedStep),
    // then draws once.
    void RunUntilClosed() override;
    // Takes real time from `now` (seconds) instead of the performance counter and does not
    // sleep between presents, so a test can play uneven presents.
    void SetClock(std::function<double()> now);
    // For benchmarks that watch the renderer's caches.
    engine::sdl::Backend& Backend();

private:
    struct Impl;
    explicit WindowFrontend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    bool held_ = false;  // the mouse button, as the events pushed so far leave it
};

}  // namespace corvain
