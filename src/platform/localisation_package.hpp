#pragma once
#include <string>
#include <vector>

#include "engine/event.hpp"
#include "platform/settings_store.hpp"

namespace platform {

// One language the package knows: its English name and its culture codes, the first of which
// is the game's code for it.
struct LanguageEntry {
    std::string name;
    std::vector<std::string> cultureCodes;

    // The empty string for an entry without codes (the empty entry the package hands out).
    std::string FirstCode() const { return cultureCodes.empty() ? std::string() : cultureCodes.front(); }
};

// The platform's localisation package: its ordered language entries, its own current language
// name (kept in the settings store under a key of its own) and a changed event.
class LocalisationPackage {
public:
    static constexpr const char* kStoreKey = "Localization Selected Language";

    explicit LocalisationPackage(SettingsStore& store) : store_(store) {}

    // The nine languages the game ships, in the package's order.
    static std::vector<LanguageEntry> DefaultEntries();
    static LanguageEntry EmptyEntry() { return {}; }

    std::string CurrentLanguage() const { return store_.GetString(kStoreKey, "English"); }
    // Stores the name; only a different name re-translates and raises the event.
    void SetCurrentLanguage(const std::string& name);
    // Re-applies the translations: with `force` always, raising the event with the current
    // name; without it only when the language changed since the last pass.
    void UpdateTranslations(bool force);
    // Translation passes so far: what the tests and the runner watch.
    int TranslationPasses() const { return passes_; }

    std::vector<LanguageEntry> entries = DefaultEntries();
    engine::Event<const std::string&> onChanged;

private:
    void Translate(const std::string& name);

    SettingsStore& store_;
    std::string applied_;
    int passes_ = 0;
};

}  // namespace platform
