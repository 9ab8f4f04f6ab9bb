/*
 * Ties the shared switch button to the music setting; without a ProfileManager it reads as off and
 * toggling changes nothing.
 */
#include "menus/music_button.hpp"

#include "preferences/profile_manager.hpp"

namespace corvain {

engine::Event<bool>& MusicButton::StatusEvent() { return ProfileManager::OnMusicStatusChangedEvent; }
bool MusicButton::Current() const {
    ProfileManager* profile = ProfileManager::Instance.Get();
    return profile && profile->isMusicEnabled;
}
void MusicButton::ToggleStatus() {
    if (ProfileManager* profile = ProfileManager::Instance.Get()) profile->ToggleMusicStatus();
}

}  // namespace corvain
