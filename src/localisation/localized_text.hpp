#pragma once
#include <string>
#include <vector>

#include "engine/ui.hpp"
#include "localisation/language_follower.hpp"
#include "localisation/tag_replacer.hpp"

namespace corvain {

// A label that shows the text of its tag in the current language, in the font of the
// localisation package's language, and follows every change of language while visible.
class LocalizedText : public LanguageFollower {
public:
    std::string txtTag;
    engine::Label* thisText = nullptr;
    // Placeholders filled after the lookup ("{page}" and the like); empty for most labels.
    std::vector<SpecialTagReplacer> placeholders;

    void SetLocalizedText();
    // Shows `text` on `label` in the face of the package's language (Hindi in its drawing order).
    static void ShowInLanguage(engine::Label& label, const std::string& text);
    // Gives `label` the face of the package's language and returns `text` as that face shows it,
    // for a label whose text is set by another hand (a page typing itself out).
    static std::string InLanguage(engine::Label& label, const std::string& text);
    // The face alone: englishFont, the Hindi face for "Hinglish", the Bangla one for "Bangla".
    static void UseLanguageFace(engine::Label& label);

protected:
    void OnCreate() override;
    void Refresh() override { SetLocalizedText(); }
    bool Blank() const override { return thisText && thisText->text.empty(); }
};

}  // namespace corvain
