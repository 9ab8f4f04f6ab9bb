/*
 * Builds the list of offered languages afresh at each call, so a caller owns its copy.
 */
#include "localisation/localization_info.hpp"

namespace corvain {

LocalizationInfo LocalizationInfo::Shipped() {
    // The codes differ in letter case; LocalizationManager folds it for file paths, but
    // LanguageButton compares codes exactly.
    return {{
        {"English", "EN", "ui/flags/en.png", true},
        {"Español", "ES", "ui/flags/es.png", true},
        {"Deutsch", "DE", "ui/flags/de.png", true},
        {"Bangla(বাংলা)", "ba", "ui/flags/ba.png", true},
        {"Nederlands", "NL", "ui/flags/nl.png", true},
        {"Português", "pt", "ui/flags/pt.png", true},
        {"Italiano", "IT", "ui/flags/it.png", true},
        {"Français", "FR", "ui/flags/fr.png", true},
        {"Hindi", "HI", "ui/flags/hi.png", true},
    }};
}

}  // namespace corvain
