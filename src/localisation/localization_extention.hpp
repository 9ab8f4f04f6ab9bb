#pragma once
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "localisation/tag_replacer.hpp"

namespace corvain {

// Free helpers that put a looked-up text or picture into a control, through the one
// LocalizationManager of the control's world.
struct LocalizationExtention {
    static void SetLocalizedTextForTag(engine::Label& txt, const std::string& tag);
    // Each replacer in list order replaces every occurrence in the result of the one before.
    static void SetLocalizedTextForTag(engine::Label& txt, const std::string& tag,
                                       const std::vector<SpecialTagReplacer>& specialTagsToReplace);
    static void SetLocalizedImageForTag(engine::Image& image, const std::string& tag);
    // Retags the label's LocalizedText and refreshes it; nothing when it has none.
    static void SetTag(engine::Label& txt, const std::string& localizedTag);
    static void SetText(engine::Label& txt, const std::string& thisText);

    // The same on a screen object's text label; nothing when the object has no label.
    static void SetTag(engine::Object& object, const std::string& localizedTag);
    static void SetLocalizedTextForTag(engine::Object& object, const std::string& tag);
    static void SetLocalizedTextForTag(engine::Object& object, const std::string& tag,
                                       const std::vector<SpecialTagReplacer>& specialTagsToReplace);

    // The text with every replacer applied in order.
    static std::string Replaced(std::string text,
                                const std::vector<SpecialTagReplacer>& specialTagsToReplace);
};

}  // namespace corvain
