#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The size a PNG file says it has, read from its header alone, so a picture too large to decode
// can be refused before the decoder allocates for it. Nothing when the bytes are no PNG (every
// picture the game draws is one), or the header is cut short.
struct PictureSize {
    int width = 0;
    int height = 0;
};
std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

}  // namespace engine
