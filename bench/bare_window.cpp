// The floor the game's start is measured against: SDL opens a 540x960 window the way the game
// does (offscreen and software when there is no display), clears it, presents once and quits.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

int main(int, char**) {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if ((!video || !*video) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Tells the timing driver, as the game does (engine/sdl/present_signal.cpp).
    if (const char* fd = std::getenv("CORVAIN_PRESENT_FD")) {
        const char byte = 'p';
        if (write(std::atoi(fd), &byte, 1) == 1) close(std::atoi(fd));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
