/*
 * Looks tags up in the LocalizationManager and writes the result into a control. The overloads for
 * objects find the label and pass it to the label overloads, which do the work. A missing text
 * blanks the label, whereas a missing picture leaves the old one in place. The helpers write once
 * and don't subscribe to language changes.
 */
#include "localisation/localization_extention.hpp"

#include "localisation/localization_manager.hpp"
#include "localisation/localized_text.hpp"

namespace corvain {

namespace {
LocalizationManager& Manager(const engine::Component& control) {
    return *LocalizationManager::Instance(control.GetWorld());
}
}  // namespace

std::string LocalizationExtention::Replaced(std::string text,
                                            const std::vector<SpecialTagReplacer>& specialTagsToReplace) {
    for (const SpecialTagReplacer& r : specialTagsToReplace) {
        // An empty tag would be found at every position without moving the search on, so the loop
        // below would never end.
        if (r.specialTag.empty()) continue;
        std::string out;
        std::size_t at = 0;
        // The search goes on in the source text after the hit, so a replacer never sees its own
        // output: "a#b" with "#" replaced by "##" gives "a##b" and stops.
        for (std::size_t hit; (hit = text.find(r.specialTag, at)) != std::string::npos;
             at = hit + r.specialTag.size())
            out.append(text, at, hit - at).append(r.replaceValue);
        // Here at is the end of the last hit, or 0 without one, so this adds the tail or the whole
        // text.
        text = out.append(text, at, std::string::npos);
    }
    return text;
}

void LocalizationExtention::SetLocalizedTextForTag(engine::Label& txt, const std::string& tag) {
    txt.text = Manager(txt).GetLocalizedTextForTag(tag).value_or("");
}

void LocalizationExtention::SetLocalizedTextForTag(
    engine::Label& txt, const std::string& tag, const std::vector<SpecialTagReplacer>& specialTagsToReplace) {
    // An unknown tag shows as empty, placeholders and all.
    txt.text = Replaced(Manager(txt).GetLocalizedTextForTag(tag).value_or(""), specialTagsToReplace);
}

void LocalizationExtention::SetLocalizedImageForTag(engine::Image& image, const std::string& tag) {
    if (auto picture = Manager(image).GetLocalizedImageForTag(tag)) image.picture = *picture;
}

void LocalizationExtention::SetTag(engine::Label& txt, const std::string& localizedTag) {
    if (auto* localized = txt.GetObject().GetComponent<LocalizedText>()) {
        // The tag is set before the refresh so that the refresh can use it.
        localized->txtTag = localizedTag;
        localized->SetLocalizedText();
    }
}

// Writes the text as given, with no lookup; a LocalizedText on the same object keeps its tag.
void LocalizationExtention::SetText(engine::Label& txt, const std::string& thisText) { txt.text = thisText; }

void LocalizationExtention::SetTag(engine::Object& object, const std::string& localizedTag) {
    if (auto* label = object.GetComponent<engine::Label>()) SetTag(*label, localizedTag);
}

void LocalizationExtention::SetLocalizedTextForTag(engine::Object& object, const std::string& tag) {
    if (auto* label = object.GetComponent<engine::Label>()) SetLocalizedTextForTag(*label, tag);
}

void LocalizationExtention::SetLocalizedTextForTag(
    engine::Object& object, const std::string& tag,
    const std::vector<SpecialTagReplacer>& specialTagsToReplace) {
    if (auto* label = object.GetComponent<engine::Label>())
        SetLocalizedTextForTag(*label, tag, specialTagsToReplace);
}

}  // namespace corvain
