#pragma once
#include <SDL.h>

#include <map>
#include <string>

namespace engine::sdl {

// Pictures by path under assets/, loaded once with SDL_image and kept as a texture of the size
// they are drawn at, so a frame copies pixels instead of scaling them. A missing or broken file
// is logged once and reads as nullptr, so the image falls back to its plain colour.
class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture scaled to width x height pixels (smoothly, once per size).
    SDL_Texture* Get(const std::string& picture, int width, int height);
    int Rescales() const { return rescales_; }

private:
    struct Entry {
        SDL_Surface* source = nullptr;  // as loaded, 32-bit
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    SDL_Renderer* renderer_;
    std::map<std::string, Entry, std::less<>> entries_;
    int rescales_ = 0;
};

}  // namespace engine::sdl
