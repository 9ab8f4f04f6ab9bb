#include "engine/picture_size.hpp"

#include <cstdint>

namespace engine {
namespace {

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

// The first frame header (SOF0 to SOF15, bar the table markers among them) holds the size.
std::optional<PictureSize> JpegSize(std::string_view bytes) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const std::uint32_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            return Sized(BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::string_view bytes) {
    constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    // The first chunk of a PNG is its header: length 13, "IHDR", width, height.
    if (bytes.starts_with(kPng)) {
        if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
        return Sized(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
    }
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return JpegSize(bytes);
    return std::nullopt;
}

}  // namespace engine
