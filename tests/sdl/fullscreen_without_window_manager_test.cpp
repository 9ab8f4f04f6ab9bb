#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/sdl/window.hpp"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>

namespace sdl_test {
namespace {

// Where the display shows the window: its X11 geometry, not what SDL believes.
SDL_Rect OnDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XWindowAttributes attributes{};
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(info.info.x11.display, info.info.x11.window, DefaultRootWindow(info.info.x11.display), 0,
                          0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

std::string Shown(const SDL_Rect& r) {
    return std::to_string(r.w) + "x" + std::to_string(r.h) + " at " + std::to_string(r.x) + "," + std::to_string(r.y);
}

// On a bare X server (tests/sdl/without_window_manager.sh starts one), nobody acts on a
// full-screen request: the window covers the display itself, SDL draws for exactly that, and
// F11 again puts it back where it was, whole. Skipped on any other display.
TEST(FullScreenWithoutAWindowManager, CoversTheDisplayAndGoesBackWhereItWas) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((driver && *driver) || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display of its own";
    for (bool atStart : {false, true}) {
        SCOPED_TRACE(atStart ? "--fullscreen" : "F11");
        engine::sdl::WindowConfig config;
        config.width = 300;
        config.height = 400;
        config.fullscreen = atStart;
        std::string error;
        auto window = engine::sdl::Window::Open(config, error);
        ASSERT_TRUE(window) << error;
        if (window->VideoDriver() != "x11") GTEST_SKIP() << "the " << window->VideoDriver() << " video driver";
        SDL_Rect display{};
        ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
        if (!atStart) {
            const SDL_Rect windowed = OnDisplay(window->Handle());
            EXPECT_EQ(windowed.w, 300);
            window->ToggleFullscreen();
            SDL_PumpEvents();
        }
        EXPECT_TRUE(window->Fullscreen());
        EXPECT_TRUE(Same(OnDisplay(window->Handle()), display)) << Shown(OnDisplay(window->Handle()));
        EXPECT_EQ(window->OutputSize(), (engine::Vec2{float(display.w), float(display.h)}));

        window->ToggleFullscreen();
        SDL_PumpEvents();
        EXPECT_FALSE(window->Fullscreen());
        const SDL_Rect back = OnDisplay(window->Handle());
        EXPECT_EQ(back.w, 300);
        EXPECT_EQ(back.h, 400);
        EXPECT_EQ(window->OutputSize(), (engine::Vec2{300, 400})) << "drawn for the window as it is again";
    }
}

}  // namespace
}  // namespace sdl_test
