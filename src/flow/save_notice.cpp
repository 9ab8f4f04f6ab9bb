/*
 * Turns the state of the settings store into sentences and shows them in one label. The sentences
 * are kept as tags and placeholders, not finished text, so Refresh can rebuild the message after a
 * language change.
 */
#include "flow/save_notice.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "localisation/localization_extention.hpp"
#include "localisation/localization_manager.hpp"
#include "localisation/localized_text.hpp"

namespace corvain {

// Both sentences can apply, the set-aside file first; SaveWatch compares the tags in this order.
std::vector<SaveNotice::Sentence> SaveNotice::SentencesFor(const platform::SettingsStore& store) {
    std::vector<Sentence> sentences;
    if (std::string aside = store.SetAsideAs(); !aside.empty())
        sentences.push_back({"txtProgressSetAside", {{"{file}", aside}}});
    if (std::string reason = store.NotSavedReason(); !reason.empty())
        sentences.push_back({"txtProgressNotKept", {{"{reason}", reason}}});
    return sentences;
}

void SaveNotice::Say(std::vector<Sentence> sentences) {
    sentences_ = std::move(sentences);
    Refresh();
}

void SaveNotice::Refresh() {
    if (!message) return;
    std::string text;
    for (const Sentence& s : sentences_)
        text += (text.empty() ? "" : "\n") +
                LocalizationExtention::Replaced(
                    LocalizationManager::Instance(GetWorld())->GetLocalizedTextForTag(s.tag).value_or(""),
                    s.placeholders);
    LocalizedText::ShowInLanguage(*message, text);
}

void SaveNotice::Dismiss() { GetWorld().Destroy(&GetObject()); }

}  // namespace corvain
