#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/prefab.hpp"
#include "engine/slot.hpp"
#include "platform/localisation_package.hpp"

namespace corvain {

// The language screen: one button per offered language, built once when first shown.
class SelectLanguage : public engine::Component {
public:
    static engine::Slot<SelectLanguage> instance;

    engine::Prefab LanguageButtonTemplate;  // holds a LanguageButton
    engine::Object* languageSelectionContent = nullptr;
    // The column's step from one button down to the next, in reference units.
    float buttonSpacing = 150;

    void CreateLanguageList();
    void CreateLanguageButton(const platform::LanguageEntry& languauge, const std::string& languageName);
    void OnCloseButtonPressed();

protected:
    void OnStart() override;

private:
    int created_ = 0;
};

}  // namespace corvain
