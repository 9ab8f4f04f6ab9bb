/*
 * Compares the store's reason for not saving with the one last seen, on each frame, and acts only
 * when it changes. A new reason puts up the notice or rewrites the one in the overlay; an emptied
 * reason closes or shortens it, if its tags are the ones recorded here. OnCreate takes the
 * starting state as the baseline.
 */
#include "flow/save_watch.hpp"

#include "engine/object.hpp"
#include "engine/registration.hpp"
#include "engine/world.hpp"
#include "flow/save_notice.hpp"
#include "platform/services.hpp"

namespace corvain {

namespace {
std::vector<std::string> TagsOf(const std::vector<SaveNotice::Sentence>& sentences) {
    std::vector<std::string> tags;
    for (const SaveNotice::Sentence& s : sentences) tags.push_back(s.tag);
    return tags;
}
}  // namespace

engine::Slot<SaveWatch> SaveWatch::Instance;

void SaveWatch::OnCreate() {
    if (!engine::RegisterService(this, Instance)) return;
    const platform::SettingsStore& store = platform::Services::Store();
    reason_ = store.NotSavedReason();
    tags_ = TagsOf(SaveNotice::SentencesFor(store));
}

void SaveWatch::OnFrame() {
    const platform::SettingsStore& store = platform::Services::Store();
    std::string reason = store.NotSavedReason();
    if (reason == reason_) return;
    reason_ = std::move(reason);
    std::vector<SaveNotice::Sentence> sentences = SaveNotice::SentencesFor(store);
    engine::World& world = GetWorld();
    // Searching by name finds a notice put up elsewhere too, so a second one is not stacked on it.
    engine::Object* shown = world.Overlay()->FindDescendant("notice", false);
    SaveNotice* panel = shown ? shown->GetComponent<SaveNotice>() : nullptr;
    // When saving resumes, a notice about something else (a case that does not open) stays.
    const bool ours = panel && !tags_.empty() && TagsOf(panel->Sentences()) == tags_;
    // Replaced only after the comparison above, which needs the previous tags.
    tags_ = TagsOf(sentences);
    if (!reason_.empty()) {
        if (!shown && notice) shown = world.Instantiate(notice, world.Overlay(), false);
        if (SaveNotice* put = shown ? shown->GetComponent<SaveNotice>() : nullptr) {
            put->Say(std::move(sentences));
            shown->SetActive(true);
        }
    } else if (ours) {
        // If a file was also set aside, that sentence remains and the notice shrinks to it.
        if (sentences.empty())
            panel->Dismiss();
        else
            panel->Say(std::move(sentences));
    }
}

}  // namespace corvain
