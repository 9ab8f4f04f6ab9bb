#pragma once
#include <string>

namespace corvain {

// Rewrites Hindi text into the drawing order of the Krutidev legacy fonts: the short-i sign
// goes in front of its consonant cluster as "f", the reph behind its syllable as "Z", straight
// quotes become the legacy quote letters and nukta pairs their single code points. Works on
// 16-bit code units; text in and out is UTF-8 (a malformed byte reads as U+FFFD).
class UnicodeToKrutidev {
public:
    static std::string UnicodeToKrutiDev(const std::string& unicode_substring);
    // `Source` with its first `Find` replaced by `Replace`; unchanged when `Find` is absent.
    static std::string ReplaceFirstOccurrence(const std::string& Source, const std::string& Find,
                                              const std::string& Replace);
    static std::u16string ReplaceFirstOccurrence(const std::u16string& Source, const std::u16string& Find,
                                                 const std::u16string& Replace);
};

}  // namespace corvain
