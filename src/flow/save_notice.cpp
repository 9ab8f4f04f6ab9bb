/*
 * Joins the troubles a settings store reports into one message, and removes the whole notice
 * object on dismissal.
 */
#include "flow/save_notice.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace corvain {

std::string SaveNotice::TextFor(const platform::SettingsStore& store) {
    std::string text;
    if (std::string aside = store.SetAsideAs(); !aside.empty())
        text = "Saved progress was damaged and has been set aside as " + aside;
    // Both can apply at once; the reason then goes on a second line.
    if (std::string reason = store.NotSavedReason(); !reason.empty())
        text += (text.empty() ? "" : "\n") + std::string("Progress can't be saved on this device: ") + reason;
    return text;
}

void SaveNotice::Dismiss() { GetWorld().Destroy(&GetObject()); }

}  // namespace corvain
