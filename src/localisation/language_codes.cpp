/*
 * Searches one small table in either direction and returns the first exact match. A miss gives
 * nullopt for a code but an empty string for a name.
 */
#include "localisation/language_codes.hpp"

#include <string_view>
#include <utility>

namespace corvain {

namespace {
// Codes and names are each unique, so a round trip returns its start: "HI" gives "Hinglish", which
// gives "HI".
constexpr std::pair<std::string_view, std::string_view> kTable[] = {
    {"EN", "English"},    {"ES", "Spanish"}, {"DE", "German"}, {"ba", "Bangla"},   {"NL", "Dutch"},
    {"pt", "Portuguese"}, {"IT", "Italian"}, {"FR", "French"}, {"HI", "Hinglish"},
};
}  // namespace

std::optional<std::string> LanguageCodes::NameOf(const std::string& code) {
    for (auto [c, name] : kTable)
        if (c == code) return std::string(name);
    return std::nullopt;
}

std::string LanguageCodes::CodeOf(const std::string& name) {
    for (auto [code, n] : kTable)
        if (n == name) return std::string(code);
    return "";
}

}  // namespace corvain
