/*
 * Fills the language screen with buttons for the package entries whose first code also stands in
 * the game's own list. OnStart builds the column, then either hides the screen or moves it last
 * among its siblings. Hindi and Bangla are held out of the matching and placed right after the
 * first matched language. CreateLanguageButton counts its copies in created_, and that count sets
 * the place of the next one.
 */
#include "localisation/select_language.hpp"

#include "engine/world.hpp"
#include "localisation/language_button.hpp"
#include "localisation/localization_manager.hpp"
#include "platform/services.hpp"
#include "preferences/audio_controller.hpp"
#include "state/game_state.hpp"

namespace corvain {

engine::Slot<SelectLanguage> SelectLanguage::instance;

void SelectLanguage::OnStart() {
    instance = this;
    CreateLanguageList();
    // On the first case of a fresh game the player picks a language before playing.
    if (GetWorld().ActiveSceneName() == "Episode1" &&
        platform::Services::Store().GetInt(state::GameState::kLanguageSelected, 0) == 1)
        GetObject().SetActive(false);
    else
        GetObject().SetAsLastSibling();
}

void SelectLanguage::CreateLanguageList() {
    const std::vector<platform::LanguageEntry>& entries = platform::Services::Localisation().entries;
    platform::LanguageEntry hindi = platform::LocalisationPackage::EmptyEntry();
    platform::LanguageEntry bangla = platform::LocalisationPackage::EmptyEntry();
    // Codes are compared exactly, case included, and a later duplicate replaces an earlier one; a
    // language the package lacks keeps the empty entry.
    for (const platform::LanguageEntry& entry : entries) {
        if (entry.FirstCode() == "HI") hindi = entry;
        if (entry.FirstCode() == "ba") bangla = entry;
    }
    const LocalizationInfo& offered = LocalizationManager::Instance(GetWorld())->localizationInfo;
    int counter = 0;
    for (const platform::LanguageEntry& entry : entries) {
        for (const Langauge& record : offered.LanguageList) {
            if (record.LangaugeCode != entry.FirstCode() || record.LangaugeCode == "HI" ||
                record.LangaugeCode == "ba")
                continue;
            CreateLanguageButton(entry, record.LanguageName);
            // Entries EN, HI, FR, all offered, give the column EN, Hindi, Bangla, FR. When nothing
            // matches, neither of these two buttons is made.
            if (counter == 0) {
                CreateLanguageButton(hindi, "Hindi");
                CreateLanguageButton(bangla, "Bangla(বাংলা)");
            }
            ++counter;
        }
    }
}

void SelectLanguage::CreateLanguageButton(const platform::LanguageEntry& languauge,
                                          const std::string& languageName) {
    // Returning here leaves created_ as it was, so a skipped button makes no gap in the column.
    if (!LanguageButtonTemplate || !languageSelectionContent) return;
    // The template is laid out for the column itself, so its layout is kept as it is.
    engine::Object* copy = GetWorld().Instantiate(LanguageButtonTemplate, languageSelectionContent, false);
    copy->SetName("btn-" + languageName);
    if (auto* button = copy->GetComponent<LanguageButton>()) {
        button->SetLangugaeDetail(languauge, languageName);
        // The game list's flag of the language, Hindi's and Bangla's too.
        for (const Langauge& record :
             LocalizationManager::Instance(GetWorld())->localizationInfo.LanguageList)
            if (record.LangaugeCode == button->LanguageCode && button->FlagImage && !record.imgFlag.empty())
                button->FlagImage->picture = record.imgFlag;
    }
    copy->layout.scale = {1, 1};
    copy->layout.z = 0;
    // The column: each copy one step below the one before.
    copy->layout.offsetMin.y -= buttonSpacing * static_cast<float>(created_);
    // Both offsets move by the same amount, so the height stays: with a spacing of 150 the third
    // copy, made while created_ is 2, sits 300 units below the first.
    copy->layout.offsetMax.y -= buttonSpacing * static_cast<float>(created_);
    ++created_;
    copy->SetActive(true);
}

void SelectLanguage::OnCloseButtonPressed() {
    AudioController::PlayClick();
    GetObject().SetActive(false);
}

}  // namespace corvain
