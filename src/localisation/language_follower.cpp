/*
 * Leads two triggers to the derived class's Refresh: a short wait begun at each showing, and the
 * manager's language event.
 */
#include "localisation/language_follower.hpp"

#include "localisation/localization_manager.hpp"

namespace corvain {

void LanguageFollower::OnShow() {
    SubscribeWhileVisible(LocalizationManager::OnLanguageChangedEvent,
                          [this](const std::string& code) { OnLanguageChangedEvent(code); });
    StartSequence(RefreshSoon());
}

engine::Sequence LanguageFollower::RefreshSoon() {
    co_await engine::WaitSeconds{0.01};
    Refresh();
}

void LanguageFollower::OnLanguageChangedEvent(const std::string&) { Refresh(); }

bool LanguageFollower::BlankTag(const std::string& tag) {
    // npos means that no character outside these six was found, which is also true of an empty
    // tag.
    return tag.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

}  // namespace corvain
