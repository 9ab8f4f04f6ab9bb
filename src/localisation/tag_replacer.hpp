#pragma once
#include <string>
#include <utility>

namespace corvain {

// A placeholder in a translated text and what replaces it.
struct SpecialTagReplacer {
    SpecialTagReplacer(std::string tag, std::string value)
        : specialTag(std::move(tag)), replaceValue(std::move(value)) {}
    std::string specialTag;
    std::string replaceValue;
};

}  // namespace corvain
