#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

// Every picture the game has is a PNG: they are read and written through libpng alone, so no
// decoder of another format is loaded.
struct DecodedPng {
    SDL_Surface* surface = nullptr;  // ARGB8888; the caller frees it. nullptr: see error
    bool hasAlpha = false;           // the file has an alpha channel or a transparent colour
    std::string error;
};
DecodedPng DecodePng(std::string_view bytes);

// Writes 0xAARRGGBB rows, top to bottom, as a PNG file.
bool WritePng(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path,
              std::string& error);

}  // namespace engine::sdl
