#include "flow/save_watch.hpp"

#include "engine/object.hpp"
#include "engine/registration.hpp"
#include "engine/world.hpp"
#include "flow/save_notice.hpp"
#include "platform/services.hpp"

namespace corvain {

engine::Slot<SaveWatch> SaveWatch::Instance;

void SaveWatch::OnCreate() {
    if (!engine::RegisterService(this, Instance)) return;
    const platform::SettingsStore& store = platform::Services::Store();
    reason_ = store.NotSavedReason();
    text_ = SaveNotice::TextFor(store);
}

void SaveWatch::OnFrame() {
    const platform::SettingsStore& store = platform::Services::Store();
    std::string reason = store.NotSavedReason();
    if (reason == reason_) return;
    reason_ = std::move(reason);
    const std::string text = SaveNotice::TextFor(store);
    engine::World& world = GetWorld();
    engine::Object* shown = world.Overlay()->FindDescendant("notice", false);
    SaveNotice* panel = shown ? shown->GetComponent<SaveNotice>() : nullptr;
    // When saving resumes, a notice about something else (a case that does not open) stays.
    const bool ours = panel && panel->message && panel->message->text == text_;
    text_ = text;
    if (!reason_.empty()) {
        if (!shown && notice) shown = world.Instantiate(notice, world.Overlay(), false);
        if (SaveNotice* put = shown ? shown->GetComponent<SaveNotice>() : nullptr; put && put->message) {
            put->message->text = text;
            shown->SetActive(true);
        }
    } else if (ours) {
        if (text.empty())
            panel->Dismiss();
        else
            panel->message->text = text;
    }
}

}  // namespace corvain
