#pragma once
#include <optional>
#include <string>

namespace corvain {

// The fixed translation between a string-table code and the localisation package's language
// name, used both ways; codes compare case-sensitively.
struct LanguageCodes {
    static std::optional<std::string> NameOf(const std::string& code);
    // The empty string for a name outside the table.
    static std::string CodeOf(const std::string& name);
};

}  // namespace corvain
