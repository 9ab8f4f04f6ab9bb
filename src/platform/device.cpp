#include "platform/device.hpp"

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/log.hpp"

namespace platform {

namespace {
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::string LanguageNameOfLocale(const std::string& locale) {
    // "fr_CA.UTF-8@euro": the language is the part before the territory, codeset and modifier.
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code.empty() || code == "c" || code == "posix") return "English";
    static constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"en", "English"},   {"fr", "French"},  {"de", "German"},  {"it", "Italian"},    {"es", "Spanish"},
        {"sv", "Swedish"},   {"bn", "Bangla"},  {"nl", "Dutch"},   {"pt", "Portuguese"}, {"hi", "Hindi"},
        {"ja", "Japanese"},  {"zh", "Chinese"}, {"ru", "Russian"}, {"ar", "Arabic"},     {"ko", "Korean"},
        {"pl", "Polish"},    {"tr", "Turkish"}, {"da", "Danish"},  {"fi", "Finnish"},    {"nb", "Norwegian"},
        {"no", "Norwegian"}, {"el", "Greek"},   {"cs", "Czech"},   {"hu", "Hungarian"},
    };
    for (auto [iso, name] : kNames)
        if (code == iso) return name;
    return "Unknown";
}

std::string ProcessLanguageName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string locale = Environment(variable); !locale.empty()) return LanguageNameOfLocale(locale);
    return "English";
}

void LocalDevice::OpenAddress(const std::string& address) {
    opened.push_back(address);
    engine::Log::Info("open address " + address);
}

}  // namespace platform
