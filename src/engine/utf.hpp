#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 and UTF-16 for text that is worked on by code unit. Malformed input never stops a
// conversion: each bad byte or lone surrogate becomes U+FFFD.
struct Utf {
    // Decodes one code point at `i` and moves `i` past it.
    static char32_t NextCodePoint(std::string_view s, std::size_t& i);
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
    static void Append(std::string& utf8, char32_t cp);
};

}  // namespace engine
