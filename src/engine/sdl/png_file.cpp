/*
 * Reads PNG data from memory into an SDL surface and writes pixel arrays to PNG files, both
 * through libpng's simplified png_image interface. Reading takes two steps: the header gives size
 * and format, then the pixels are decoded straight into a surface made to that size. Failures come
 * back as text, with no surface or with false.
 */
#include "engine/sdl/png_file.hpp"

#include <png.h>

namespace engine::sdl {

DecodedPng DecodePng(std::string_view bytes) {
    DecodedPng out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        out.error = std::string("not a PNG picture: ") + image.message;
        return out;
    }
    // Must be read before the next assignment replaces the file's own format with the wanted one.
    out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Byte order B, G, R, A is SDL's ARGB8888 word on the little-endian machines the game runs on.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        // The begun read holds memory that only finishing or freeing releases. The finishing call
        // below frees it itself, even when it fails.
        png_image_free(&image);
        out.error = SDL_GetError();
        return out;
    }
    // The surface's pitch is passed as the row stride, so padded rows are filled correctly.
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        SDL_FreeSurface(surface);
        out.error = std::string("the PNG picture does not decode: ") + image.message;
        return out;
    }
    out.surface = surface;
    return out;
}

bool WritePng(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path,
              std::string& error) {
    // More pixels than width x height are accepted, and the surplus is not written; fewer would
    // make libpng read past the end.
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        error = "cannot write " + path + ": no picture to write";
        return false;
    }
    std::vector<std::uint8_t> rgba(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        // Shifting gives R, G, B, A in memory on any byte order: 0xFF3366CC becomes 33, 66, CC,
        // FF.
        rgba[i * 4] = static_cast<std::uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr)) {
        error = "cannot write " + path + ": " + image.message;
        return false;
    }
    return true;
}

}  // namespace engine::sdl
