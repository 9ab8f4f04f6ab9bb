/*
 * Keeps a visible component in step with the language: both change events call Refresh at once,
 * and each showing schedules one more through RefreshSoon.
 */
#include "localisation/language_follower.hpp"

#include "localisation/localization_manager.hpp"
#include "platform/services.hpp"

namespace corvain {

void LanguageFollower::OnShow() {
    SubscribeWhileVisible(LocalizationManager::OnLanguageChangedEvent,
                          [this](const std::string& code) { OnLanguageChangedEvent(code); });
    SubscribeWhileVisible(platform::Services::Localisation().onChanged,
                          [this](const std::string&) { Refresh(); });
    refreshDue_ = true;
    StartSequence(RefreshSoon());
}

engine::Sequence LanguageFollower::RefreshSoon() {
    co_await engine::WaitSeconds{0.01};
    // Cleared before Refresh, so Readying turns false even if the component stays blank.
    refreshDue_ = false;
    Refresh();
}

void LanguageFollower::OnLanguageChangedEvent(const std::string&) { Refresh(); }

bool LanguageFollower::BlankTag(const std::string& tag) {
    // An empty tag also gives npos and counts as blank.
    return tag.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

}  // namespace corvain
