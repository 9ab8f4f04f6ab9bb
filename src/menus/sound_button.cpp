/*
 * Ties the toggle control to the profile manager's sound switch; with no profile manager present
 * the control reads as off and a press does nothing.
 */
#include "menus/sound_button.hpp"

#include "preferences/profile_manager.hpp"

namespace corvain {

engine::Event<bool>& SoundButton::StatusEvent() { return ProfileManager::OnSoundStatusChangedEvent; }
bool SoundButton::Current() const {
    ProfileManager* profile = ProfileManager::Instance.Get();
    return profile && profile->isSoundEnabled;
}
void SoundButton::ToggleStatus() {
    if (ProfileManager* profile = ProfileManager::Instance.Get()) profile->ToggleSoundStatus();
}

}  // namespace corvain
