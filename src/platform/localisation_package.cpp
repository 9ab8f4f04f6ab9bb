/*
 * Keeps the chosen language name in the settings store and announces each translation pass through
 * onChanged.
 */
#include "platform/localisation_package.hpp"

namespace platform {

std::vector<LanguageEntry> LocalisationPackage::DefaultEntries() {
    return {
        {"English", {"EN", "en-GB", "en-US"}}, {"Spanish", {"ES", "es-ES"}}, {"German", {"DE", "de-DE"}},
        {"Bangla", {"ba", "bn-BD", "bn-IN"}},  {"Dutch", {"NL", "nl-NL"}},   {"Portuguese", {"pt", "pt-PT"}},
        {"Italian", {"IT", "it-IT"}},          {"French", {"FR", "fr-FR"}},  {"Hinglish", {"HI", "hi-IN"}},
    };
}

void LocalisationPackage::SetCurrentLanguage(const std::string& name) {
    // Compared before storing, since CurrentLanguage reads the same key.
    bool changed = CurrentLanguage() != name;
    store_.SetString(kStoreKey, name);
    if (changed) Translate(name);
}

void LocalisationPackage::UpdateTranslations(bool force) {
    std::string name = CurrentLanguage();
    // Comparing with applied_ also notices a name written straight to the store.
    if (force || name != applied_) Translate(name);
}

void LocalisationPackage::Translate(const std::string& name) {
    // Recorded before the event, so a handler calling UpdateTranslations(false) finds the name
    // already applied.
    applied_ = name;
    ++passes_;
    onChanged.Raise(name);
}

}  // namespace platform
