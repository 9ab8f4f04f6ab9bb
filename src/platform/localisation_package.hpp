#pragma once
#include <string>

#include "engine/event.hpp"
#include "platform/settings_store.hpp"

namespace platform {

// The platform's localisation package: its own current language name (kept in the settings
// store under a key of its own) and a changed event.
class LocalisationPackage {
public:
    static constexpr const char* kStoreKey = "Localization Selected Language";

    explicit LocalisationPackage(SettingsStore& store) : store_(store) {}
    std::string CurrentLanguage() const { return store_.GetString(kStoreKey, "English"); }
    void SetCurrentLanguage(const std::string& name);

    engine::Event<const std::string&> onChanged;

private:
    SettingsStore& store_;
};

}  // namespace platform
