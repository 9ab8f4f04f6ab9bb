// The floors the game is measured against: SDL opens a 540x960 window the way the game does
// (offscreen and software when there is no display, else the default renderer with vsync unless
// SDL_RENDER_DRIVER says otherwise), clears it and presents once. Then, with
//   --present-only SECONDS   it presents at the display rate, drawing nothing, for that long;
//   --wait SECONDS           it only waits for events for that long;
// and quits.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if ((!video || !*video) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool software =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    SDL_Renderer* renderer =
        software ? nullptr
                 : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Tells the timing driver, as the game does (engine/sdl/present_signal.cpp).
    if (const char* fd = std::getenv("CORVAIN_PRESENT_FD")) {
        const char byte = 'p';
        if (write(std::atoi(fd), &byte, 1) == 1) close(std::atoi(fd));
    }
    if (argc == 3) {
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::atof(argv[2]) * 1000);
        const bool present = std::strcmp(argv[1], "--present-only") == 0;
        while (SDL_GetTicks64() < end) {
            const Uint64 start = SDL_GetTicks64();
            SDL_Event event;
            if (!present) {
                SDL_WaitEventTimeout(&event, static_cast<int>(end - start));
                continue;
            }
            while (SDL_PollEvent(&event)) {
            }
            SDL_RenderPresent(renderer);
            // Where presenting does not wait for the display, the rest of the frame is slept out.
            const Uint64 spent = SDL_GetTicks64() - start;
            if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
