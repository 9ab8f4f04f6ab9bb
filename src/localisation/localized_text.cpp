#include "localisation/localized_text.hpp"

#include "engine/object.hpp"
#include "localisation/localization_extention.hpp"
#include "localisation/localization_manager.hpp"
#include "localisation/unicode_to_krutidev.hpp"
#include "menus/profile_manager.hpp"
#include "platform/services.hpp"

namespace corvain {

void LocalizedText::OnCreate() { thisText = GetObject().GetComponent<engine::Label>(); }

void LocalizedText::SetLocalizedText() {
    if (!thisText || BlankTag(txtTag)) return;
    ShowInLanguage(*thisText,
                   LocalizationExtention::Replaced(
                       LocalizationManager::Instance(GetWorld())->GetLocalizedTextForTag(txtTag).value_or(""),
                       placeholders));
}

void LocalizedText::ShowInLanguage(engine::Label& label, const std::string& text) {
    const std::string language = platform::Services::Localisation().CurrentLanguage();
    ProfileManager* profile = ProfileManager::Instance.Get();
    if (language == "Hinglish") {
        if (profile) label.font = profile->hindiFont;
        label.text = UnicodeToKrutidev::UnicodeToKrutiDev(text);
        return;
    }
    if (profile) label.font = language == "Bangla" ? profile->banglaFont : profile->englishFont;
    label.text = text;
}

}  // namespace corvain
