#include "platform/localisation_package.hpp"

namespace platform {

void LocalisationPackage::SetCurrentLanguage(const std::string& name) {
    bool changed = CurrentLanguage() != name || !store_.HasKey(kStoreKey);
    store_.SetString(kStoreKey, name);
    if (changed) onChanged.Raise(name);
}

}  // namespace platform
