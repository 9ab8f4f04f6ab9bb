#include "engine/sdl/window.hpp"

#include <SDL_syswm.h>
#include <SDL_ttf.h>
#include <X11/Xatom.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>

#include "engine/log.hpp"
#include "engine/sdl/png_file.hpp"

namespace engine::sdl {

bool NoDisplayNamed() {
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return !v || !*v;
    };
    return unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
}

namespace {
// The X11 side of a window, or nothing on another video driver.
bool X11Of(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

// Whether someone acts on a full-screen request. On X11 a window manager that follows the
// desktop hints names its check window on the root window; other video drivers have their own.
bool WindowManagerRuns(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return true;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data) == Success &&
                 data && count == 1;
    if (data) XFree(data);
    return found;
}

// With no window manager the display takes a move and a resize as asked; SDL hears of them as
// of any other, and sizes its drawing to match.
void PlaceOnX11(SDL_Window* window, const SDL_Rect& place) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return;
    XMoveResizeWindow(display, xwindow, place.x, place.y, static_cast<unsigned>(place.w),
                      static_cast<unsigned>(place.h));
    XSync(display, False);
    for (int tries = 0; tries < 20; ++tries) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, xwindow, &attributes);
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        if (x == place.x && y == place.y && attributes.width == place.w && attributes.height == place.h) break;
        XMoveResizeWindow(display, xwindow, place.x, place.y, static_cast<unsigned>(place.w),
                          static_cast<unsigned>(place.h));
        XSync(display, False);
        SDL_Delay(10);
    }
    SDL_PumpEvents();
}
}  // namespace

// Height leads and width follows, unless the width would pass its own limit. 1920 x 1080 gives
// height 972 and width 546; 500 x 1000 first gives 506 x 900, over the limit of 450, so it becomes
// 450 x 800.
WindowSize FitToDisplay(int usableWidth, int usableHeight) {
    int height = usableHeight * 9 / 10;
    int width = height * 9 / 16;
    if (width > usableWidth * 9 / 10) {
        width = usableWidth * 9 / 10;
        height = width * 16 / 9;
    }
    // Integer division can reach 0 on a tiny area; a window needs at least one pixel each way.
    return {std::max(width, 1), std::max(height, 1)};
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
    // Pixel buffers of pictures and text come and go with every case; a fixed threshold keeps
    // them out of the heap, so freeing one gives its memory back instead of growing the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::unique_ptr<Window> w(new Window());
    if (NoDisplayNamed()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touch screens report fingers; without this every tap would also arrive as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    w->videoUp_ = true;
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    WindowSize size{config.width, config.height};
    if (size.width <= 0 || size.height <= 0) {
        SDL_Rect usable{};
        bool display = w->driver_ != "offscreen" && w->driver_ != "dummy" &&
                       SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0;
        size = display ? FitToDisplay(usable.w, usable.h) : WindowSize{540, 960};
    }
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.width, size.height, flags);
    if (!w->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }

    bool software = w->driver_ == "offscreen" || w->driver_ == "dummy";
    if (!software) {
        w->renderer_ =
            SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        w->vsync_ = w->renderer_ != nullptr;
    }
    if (!w->renderer_) {
        // Otherwise SDL may put the software frame through a GL texture (llvmpipe when offscreen).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    w->ttfUp_ = true;

    // The same way as F11, so a start in full screen also works where no window manager runs;
    // only now, since making a renderer may make the window anew where it first was.
    if (config.fullscreen) w->SetFullscreen(true);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    Log::Info("window: " + w->driver_ + " video, " + (info.name ? info.name : "?") + " renderer" +
              (w->vsync_ ? ", vsync" : ""));
    return w;
}

Window::~Window() {
    if (ttfUp_) TTF_Quit();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 Window::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// A 540 x 960 window with 1080 x 1920 output gives 2 x 2. A window without area gives 1 x 1
// instead of dividing by zero.
Vec2 Window::PixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Vec2 out = OutputSize();
    if (w <= 0 || h <= 0) return {1, 1};
    return {out.x / static_cast<float>(w), out.y / static_cast<float>(h)};
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    // The software renderer picks up the new surface from the resize event.
    SDL_PumpEvents();
}

void Window::SetFullscreen(bool on) {
    if (on == Fullscreen()) return;
    if (!on) {
        if (!covering_) {
            SDL_SetWindowFullscreen(window_, 0);
            return;
        }
        covering_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        PlaceOnX11(window_, windowed_);
        return;
    }
    if (WindowManagerRuns(window_)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Nobody would act on the request while SDL drew for the whole display in the window as it
    // is, cropping the game: the window covers the display itself instead.
    SDL_Rect bounds{};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    covering_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    PlaceOnX11(window_, bounds);
}

bool Window::Fullscreen() const {
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    // Also reached when the display reports a rate of 0, which SDL uses for unknown.
    return 60;
}

// Resizes `pixels` to the output size. The clip rectangle is cleared and not restored, so later
// drawing must set its own again.
bool Window::ReadPixels(std::vector<std::uint32_t>& pixels, int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // The clip rectangle of the last draw would limit the read.
    SDL_RenderSetClipRect(renderer_, nullptr);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                width * static_cast<int>(sizeof(std::uint32_t))) == 0;
}

bool Window::SavePng(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path,
                     std::string& error) {
    return WritePng(pixels, width, height, path, error);
}

}  // namespace engine::sdl
