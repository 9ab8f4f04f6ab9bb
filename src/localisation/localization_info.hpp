#pragma once
#include <string>
#include <vector>

namespace corvain {

// One language the game offers on its language screen.
struct Langauge {
    std::string LanguageName;  // shown on the button
    std::string LangaugeCode;
    std::string imgFlag;  // picture path under assets/, empty for none
    bool isAvailable = true;
};

// The list of languages the game offers, in the order the data gives them.
struct LocalizationInfo {
    std::vector<Langauge> LanguageList;

    // What the game ships: every language of the localisation package, each named in itself.
    static LocalizationInfo Shipped();
};

}  // namespace corvain
