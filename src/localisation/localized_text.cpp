/*
 * Looks up a tag's text in the game's string table, fills the placeholders and puts the result on
 * a label. SetLocalizedText leads through ShowInLanguage to InLanguage, which sets the font and
 * returns the string to show. Text and font have separate sources: the text comes from
 * LocalizationManager, the font and the Hindi rewrite from the localisation package's language.
 */
#include "localisation/localized_text.hpp"

#include "engine/object.hpp"
#include "localisation/localization_extention.hpp"
#include "localisation/localization_manager.hpp"
#include "localisation/unicode_to_krutidev.hpp"
#include "platform/services.hpp"
#include "preferences/profile_manager.hpp"

namespace corvain {

void LocalizedText::OnCreate() { thisText = GetObject().GetComponent<engine::Label>(); }

void LocalizedText::SetLocalizedText() {
    if (!thisText || BlankTag(txtTag)) return;
    // A tag the table lacks becomes an empty string, so the label is cleared instead of keeping
    // its old text.
    ShowInLanguage(*thisText,
                   LocalizationExtention::Replaced(
                       LocalizationManager::Instance(GetWorld())->GetLocalizedTextForTag(txtTag).value_or(""),
                       placeholders));
}

void LocalizedText::ShowInLanguage(engine::Label& label, const std::string& text) {
    label.text = InLanguage(label, text);
}

std::string LocalizedText::InLanguage(engine::Label& label, const std::string& text) {
    UseLanguageFace(label);
    if (platform::Services::Localisation().CurrentLanguage() == "Hinglish")
        return UnicodeToKrutidev::UnicodeToKrutiDev(text);
    return text;
}

void LocalizedText::UseLanguageFace(engine::Label& label) {
    ProfileManager* profile = ProfileManager::Instance.Get();
    if (!profile) return;
    const std::string language = platform::Services::Localisation().CurrentLanguage();
    label.font = language == "Hinglish" ? profile->hindiFont
                 : language == "Bangla" ? profile->banglaFont
                                        : profile->englishFont;
}

}  // namespace corvain
