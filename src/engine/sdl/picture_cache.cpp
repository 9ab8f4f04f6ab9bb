#include "engine/sdl/picture_cache.hpp"

#include <SDL_image.h>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace engine::sdl {

PictureCache::~PictureCache() {
    for (auto& [path, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* PictureCache::Get(const std::string& picture) {
    if (auto it = textures_.find(picture); it != textures_.end()) return it->second;
    std::string path = Resources::PathOf(picture);
    SDL_Texture* texture = IMG_LoadTexture(renderer_, path.c_str());
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        Log::Error("picture '" + picture + "' does not load from " + path + ": " + IMG_GetError());
    }
    textures_.emplace(picture, texture);
    return texture;
}

}  // namespace engine::sdl
