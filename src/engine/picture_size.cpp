/*
 * Reads width and height from fixed places in a PNG's header and passes on only sizes that fit a
 * positive int.
 */
#include "engine/picture_size.hpp"

#include <cstdint>

namespace engine {
namespace {

// The cast to unsigned char keeps bytes from 0x80 up from sign-extending over the higher ones; 00
// 00 01 40 gives 320.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<PictureSize> Sized(std::uint32_t width, std::uint32_t height) {
    constexpr std::uint32_t kMost = 0x7fffffff;
    if (width == 0 || height == 0 || width > kMost || height > kMost) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::string_view bytes) {
    constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    // The first chunk of a PNG is its header: length 13, "IHDR", width, height.
    if (bytes.starts_with(kPng)) {
        // Byte 24 is where the height ends: 8 of signature, then length, type, width and height at
        // 4 each.
        if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
        return Sized(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
    }
    return std::nullopt;
}

}  // namespace engine
