#pragma once
#include <string>
#include <string_view>

namespace engine {

// The Hindi font face for text kept in Krutidev drawing order ("f" as the short-i sign before
// its cluster, "Z" as the reph after its syllable, "^" "*" "ß" "Þ" as quotes). Drawing maps
// such text back to logical Unicode order, so Noto Sans Devanagari can shape it properly.
struct LegacyDevanagari {
    static constexpr const char* kFontName = "NotoSansDevanagari-Krutidev";
    // The Noto face the text is drawn with once mapped.
    static constexpr const char* kDrawnWith = "NotoSansDevanagari-Regular";

    static bool IsFace(std::string_view font);
    static std::string ToLogical(std::string_view krutidevOrder);
};

}  // namespace engine
