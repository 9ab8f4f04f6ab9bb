/*
 * Ties one entry of the language screen to both the string tables and the localisation package.
 * SetLangugaeDetail supplies the code that the later steps depend on. While the button is visible,
 * package changes set its toggle; a press stores that a language was chosen, switches the tables,
 * then the package, and closes the screen after a short wait.
 */
#include "localisation/language_button.hpp"

#include "analytics/firebase_controller.hpp"
#include "engine/object.hpp"
#include "localisation/language_codes.hpp"
#include "localisation/localization_manager.hpp"
#include "localisation/select_language.hpp"
#include "platform/services.hpp"
#include "preferences/audio_controller.hpp"
#include "state/game_state.hpp"

namespace corvain {

void LanguageButton::OnCreate() { btnLanguage = GetObject().GetComponent<engine::Button>(); }

void LanguageButton::SetLangugaeDetail(const platform::LanguageEntry& lang, const std::string& name) {
    LanguageCode = lang.FirstCode();
    if (txtLanguageName) txtLanguageName->text = name;
}

void LanguageButton::OnShow() {
    // Added at each showing and removed in OnHide; otherwise a second showing would make one press
    // run the handler twice.
    if (btnLanguage) btnLanguage->AddListener([this] { OnLanguagePressed(); });
    platform::LocalisationPackage& package = platform::Services::Localisation();
    // Subscribed before UpdateTranslations, so a change raised by that call reaches this button.
    SubscribeWhileVisible(package.onChanged,
                          [this](const std::string& language) { OnLocalizationChanged(language); });
    package.UpdateTranslations(true);
    if (FirebaseController* analytics = FirebaseController::instance.Get())
        analytics->AnalyticsLanguageChangeEvent(LanguageCode);
}

void LanguageButton::OnStart() {
    // The first state comes from the manager's code; later ones come from the package's language
    // name.
    if (langToggle)
        langToggle->SetIsOn(LanguageCode == LocalizationManager::Instance(GetWorld())->currentLangCode);
}

void LanguageButton::OnHide() {
    // The template's button carries only this handler.
    if (btnLanguage) btnLanguage->RemoveAllListeners();
}

void LanguageButton::OnLocalizationChanged(const std::string& language) {
    // A name outside the table gives an empty code, which turns the toggle off on a button that
    // has a code.
    if (langToggle) langToggle->SetIsOn(LanguageCodes::CodeOf(language) == LanguageCode);
}

void LanguageButton::OnLanguagePressed() {
    platform::Services::Store().SetInt(state::GameState::kLanguageSelected, 1);
    AudioController::PlayClick();
    LocalizationManager::Instance(GetWorld())->SetLanguage(LanguageCode);
    std::optional<std::string> name = LanguageCodes::NameOf(LanguageCode);
    // A code without a package name ends the press here, with the package unchanged and the screen
    // left open.
    if (!name) return;
    platform::Services::Localisation().SetCurrentLanguage(*name);
    StartSequence(CloseLanguagePopup());
}

engine::Sequence LanguageButton::CloseLanguagePopup() {
    co_await engine::WaitSeconds{0.3};
    if (SelectLanguage* screen = SelectLanguage::instance.Get()) screen->OnCloseButtonPressed();
}

}  // namespace corvain
