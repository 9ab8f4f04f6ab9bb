#include "localisation/localized_text.hpp"

#include "engine/object.hpp"
#include "localisation/localization_extention.hpp"
#include "localisation/localization_manager.hpp"
#include "localisation/unicode_to_krutidev.hpp"
#include "menus/profile_manager.hpp"
#include "platform/services.hpp"

namespace corvain {

void LocalizedText::OnCreate() { thisText = GetObject().GetComponent<engine::Label>(); }

void LocalizedText::OnShow() {
    LanguageFollower::OnShow();
    SubscribeWhileVisible(platform::Services::Localisation().onChanged,
                          [this](const std::string&) { SetLocalizedText(); });
}

void LocalizedText::SetLocalizedText() {
    if (!thisText || BlankTag(txtTag)) return;
    const std::string language = platform::Services::Localisation().CurrentLanguage();
    ProfileManager* profile = ProfileManager::Instance.Get();
    std::string text = LocalizationExtention::Replaced(
        LocalizationManager::Instance(GetWorld())->GetLocalizedTextForTag(txtTag).value_or(""), placeholders);
    if (language == "Hinglish") {
        if (profile) thisText->font = profile->hindiFont;
        thisText->text = UnicodeToKrutidev::UnicodeToKrutiDev(text);
        return;
    }
    if (profile) thisText->font = language == "Bangla" ? profile->banglaFont : profile->englishFont;
    thisText->text = text;
}

}  // namespace corvain
