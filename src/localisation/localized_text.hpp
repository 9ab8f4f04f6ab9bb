#pragma once
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "engine/ui.hpp"
#include "localisation/special_tag_replacer.hpp"

namespace corvain {

// A label that shows the text of its tag in the current language, in the font of the
// localisation package's language, and follows every change of language while visible.
class LocalizedText : public engine::Component {
public:
    std::string txtTag;
    engine::Label* thisText = nullptr;
    // Placeholders filled after the lookup ("{page}" and the like); empty for most labels.
    std::vector<SpecialTagReplacer> specialTags;

    void SetLocalizedText();
    void OnLanguageChangedEvent(const std::string& langCode);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    engine::Sequence RefreshSoon();
};

}  // namespace corvain
