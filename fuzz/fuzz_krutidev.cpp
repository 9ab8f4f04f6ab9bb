// libFuzzer target: the Hindi conversion and the Hindi face's mapping back take any bytes
// without reading outside the text or running away.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/legacy_devanagari.hpp"
#include "localisation/unicode_to_krutidev.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string converted = corvain::UnicodeToKrutidev::UnicodeToKrutiDev(text);
    std::string drawn = engine::LegacyDevanagari::ToLogical(converted);
    // A bad byte grows to U+FFFD (3 bytes) at most; drawing puts back at most the reph's 6 bytes
    // for each 1-byte "Z". Anything longer means a step ran away.
    if (converted.size() > 3 * text.size() + 6 || drawn.size() > 6 * converted.size() + 6) __builtin_trap();
    return 0;
}
