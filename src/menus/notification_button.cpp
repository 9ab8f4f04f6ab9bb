/*
 * Supplies the switch button with the notification setting's event, state and toggle from
 * ProfileManager; while no instance exists, the state is off and toggling does nothing.
 */
#include "menus/notification_button.hpp"

#include "preferences/profile_manager.hpp"

namespace corvain {

engine::Event<bool>& NotificationButton::StatusEvent() {
    return ProfileManager::OnNotificationStatusChangedEvent;
}
bool NotificationButton::Current() const {
    ProfileManager* profile = ProfileManager::Instance.Get();
    return profile && profile->isNotificationEnabled;
}
void NotificationButton::ToggleStatus() {
    if (ProfileManager* profile = ProfileManager::Instance.Get()) profile->ToggleNotificationStatus();
}

}  // namespace corvain
