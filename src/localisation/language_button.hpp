#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "engine/ui.hpp"
#include "platform/localisation_package.hpp"

namespace corvain {

// One entry of the language screen: a name, a toggle that is on for the current language, and
// a press that switches the string tables and the localisation package together.
class LanguageButton : public engine::Component {
public:
    engine::Button* btnLanguage = nullptr;
    std::string LanguageCode;
    engine::Image* checkMarkImage = nullptr;
    engine::Toggle* langToggle = nullptr;
    engine::Image* FlagImage = nullptr;
    engine::Label* txtLanguageName = nullptr;

    void SetLangugaeDetail(const platform::LanguageEntry& lang, const std::string& name);
    void OnLocalizationChanged(const std::string& language);
    void OnLanguagePressed();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnStart() override;
    void OnHide() override;

private:
    engine::Sequence CloseLanguagePopup();
};

}  // namespace corvain
