#pragma once
#include <string>
#include <vector>

#include "engine/ui.hpp"
#include "localisation/language_follower.hpp"
#include "localisation/tag_replacer.hpp"

namespace corvain {

// A label that shows the text of its tag in the current language, in the font of the
// localisation package's language, and follows every change of language while visible: the
// tables' and also the package's, which a pick changes right after the tables, so the label
// never keeps the previous language's face (Hindi's, say) for the new language's text.
class LocalizedText : public LanguageFollower {
public:
    std::string txtTag;
    engine::Label* thisText = nullptr;
    // Placeholders filled after the lookup ("{page}" and the like); empty for most labels.
    std::vector<SpecialTagReplacer> placeholders;

    void SetLocalizedText();

protected:
    void OnCreate() override;
    void OnShow() override;
    void Refresh() override { SetLocalizedText(); }
};

}  // namespace corvain
