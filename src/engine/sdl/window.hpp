#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine::sdl {

struct WindowConfig {
    std::string title = "Detective Corvain";
    // 0 x 0: fit the display (FitToDisplay); with no display to fit, 540 x 960.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

struct WindowSize {
    int width = 0, height = 0;
};
// The first window on a display whose usable area is usableWidth x usableHeight: 9:16, at most
// 90 % of the usable height (and of the width), so the whole portrait canvas is in view.
WindowSize FitToDisplay(int usableWidth, int usableHeight);

// True when the environment names no display and no video driver: a window opened now would go
// to the offscreen driver, where nobody sees it.
bool NoDisplayNamed();

// The SDL video side: one resizable window and its renderer, with SDL_ttf up.
// With no display to talk to it runs on the offscreen driver and the software renderer, so
// the game draws the same on a build machine.
class Window {
public:
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    Uint32 Id() const { return SDL_GetWindowID(window_); }

    Vec2 OutputSize() const;  // drawable pixels
    // Output pixels per window coordinate (2 on a HiDPI screen); mouse events come in the latter.
    Vec2 PixelsPerPoint() const;
    void SetSize(int width, int height);
    // Full screen through the window manager; with none to ask (a bare X server), the window
    // covers the display itself, without its frame, and goes back to where it was.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }
    bool Fullscreen() const;

    // Present waits for the display; otherwise the caller paces frames itself.
    bool Vsync() const { return vsync_; }
    int RefreshRate() const;
    const std::string& VideoDriver() const { return driver_; }

    // The pixels drawn since the last present, as 0xAARRGGBB rows top to bottom.
    bool ReadPixels(std::vector<std::uint32_t>& pixels, int& width, int& height) const;
    static bool SavePng(const std::vector<std::uint32_t>& pixels, int width, int height,
                        const std::string& path, std::string& error);

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool covering_ = false;  // full screen made by hand: no window manager runs
    SDL_Rect windowed_{};    // where the window was before it covered the display
    bool videoUp_ = false, ttfUp_ = false;
    std::string driver_;
};

}  // namespace engine::sdl
