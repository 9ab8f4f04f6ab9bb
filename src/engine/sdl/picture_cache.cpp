#include "engine/sdl/picture_cache.hpp"

#include <SDL_image.h>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace engine::sdl {

PictureCache::~PictureCache() {
    for (auto& [path, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.source) SDL_FreeSurface(e.source);
    }
}

SDL_Texture* PictureCache::Get(const std::string& picture, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto it = entries_.find(picture);
    if (it == entries_.end()) {
        std::string path = Resources::PathOf(picture);
        Entry e;
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            e.source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
        if (!e.source)
            Log::Error("picture '" + picture + "' does not load from " + path + ": " + IMG_GetError());
        it = entries_.emplace(picture, e).first;
    }
    Entry& e = it->second;
    if (!e.source) return nullptr;
    if (e.texture && e.width == width && e.height == height) return e.texture;

    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return e.texture;
    if (SDL_SoftStretchLinear(e.source, nullptr, scaled, nullptr) != 0) {
        SDL_SetSurfaceBlendMode(e.source, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(e.source, nullptr, scaled, nullptr);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, scaled);
    SDL_FreeSurface(scaled);
    if (!texture) return e.texture;
    if (e.texture) SDL_DestroyTexture(e.texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    e.texture = texture;
    e.width = width;
    e.height = height;
    ++rescales_;
    return texture;
}

}  // namespace engine::sdl
