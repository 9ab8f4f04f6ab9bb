/*
 * Builds the list in code, with no flag pictures. The codes are spelled as in the LanguageCodes
 * table, mixed case included, because that lookup is exact.
 */
#include "localisation/localization_info.hpp"

namespace corvain {

LocalizationInfo LocalizationInfo::Shipped() {
    return {{
        {"English", "EN", "", true},
        {"Español", "ES", "", true},
        {"Deutsch", "DE", "", true},
        {"Bangla(বাংলা)", "ba", "", true},
        {"Nederlands", "NL", "", true},
        {"Português", "pt", "", true},
        {"Italiano", "IT", "", true},
        {"Français", "FR", "", true},
        {"Hindi", "HI", "", true},
    }};
}

}  // namespace corvain
