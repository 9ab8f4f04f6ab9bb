#pragma once
#include <SDL.h>

#include <map>
#include <string>

namespace engine::sdl {

// Pictures by path under assets/, loaded once with SDL_image. A missing or broken file is
// logged once and reads as nullptr, so the image falls back to its plain colour.
class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    SDL_Texture* Get(const std::string& picture);

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;
};

}  // namespace engine::sdl
