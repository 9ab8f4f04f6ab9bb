#include "caseplay/case_text.hpp"

#include "localisation/localization_manager.hpp"
#include "localisation/localized_text.hpp"
#include "platform/services.hpp"

namespace corvain {

void CaseText::ShowInCurrentLanguage() {
    const std::string code = LocalizationManager::Instance(GetWorld())->currentLangCode;
    const std::string face = platform::Services::Localisation().CurrentLanguage();
    // A new language reads its translation once; the face alone changing (the package follows
    // the tables a moment later) only shows the same words again.
    if (!showing_ || code != shownCode_) shown_ = english.Translated(code);
    if (showing_ && code == shownCode_ && face == shownFace_) return;
    showing_ = true;
    shownCode_ = code;
    shownFace_ = face;
    Show(shown_);
}

void CaseText::Show(const CaseFile& c) {
    for (engine::Label* title : titles) LocalizedText::ShowInLanguage(*title, c.title);
    // The story pages share one size, the largest at which each of them fits.
    std::vector<std::string> stories;
    std::string fit;
    for (std::size_t i = 0; i < pages.size() && i < c.pages.size(); ++i) {
        engine::Label* label = pages[i]->GetObject().GetComponent<engine::Label>();
        stories.push_back(label ? LocalizedText::InLanguage(*label, c.pages[i].text) : c.pages[i].text);
        fit += (i == 0 ? "" : std::string(1, engine::Label::kFitSeparator)) + stories.back();
    }
    for (std::size_t i = 0; i < stories.size(); ++i) {
        if (engine::Label* label = pages[i]->GetObject().GetComponent<engine::Label>()) label->fitText = fit;
        pages[i]->SetStory(stories[i]);
    }
    if (question) LocalizedText::ShowInLanguage(*question, c.question);
    for (std::size_t i = 0; i < options.size() && i < c.options.size(); ++i)
        LocalizedText::ShowInLanguage(*options[i], c.options[i]);
    if (solution) LocalizedText::ShowInLanguage(*solution, c.solution);
}

}  // namespace corvain
