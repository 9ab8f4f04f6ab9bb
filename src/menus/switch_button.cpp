#include "menus/switch_button.hpp"

#include "engine/object.hpp"
#include "menus/profile_manager.hpp"

namespace corvain {

void SwitchButton::OnStart() {
    if (button) button->AddListener([this] { ToggleStatus(); });
}

void SwitchButton::OnShow() {
    StatusEvent().Add(this, [this](bool on) { ShowStatus(on); });
    ShowStatus(Current());
}

void SwitchButton::OnHide() { StatusEvent().Remove(this); }

void SwitchButton::ShowStatus(bool on) {
    if (image) image->picture = on ? onSprite : offSprite;
    if (txtOnText) txtOnText->SetActive(on);
    if (txtOffText) txtOffText->SetActive(!on);
}

engine::Event<bool>& MusicButton::StatusEvent() { return ProfileManager::OnMusicStatusChangedEvent; }
bool MusicButton::Current() const {
    ProfileManager* profile = ProfileManager::Instance.Get();
    return profile && profile->isMusicEnabled;
}
void MusicButton::ToggleStatus() {
    if (ProfileManager* profile = ProfileManager::Instance.Get()) profile->ToggleMusicStatus();
}

engine::Event<bool>& SoundButton::StatusEvent() { return ProfileManager::OnSoundStatusChangedEvent; }
bool SoundButton::Current() const {
    ProfileManager* profile = ProfileManager::Instance.Get();
    return profile && profile->isSoundEnabled;
}
void SoundButton::ToggleStatus() {
    if (ProfileManager* profile = ProfileManager::Instance.Get()) profile->ToggleSoundStatus();
}

void ButtonAnimation::OnCreate() {
    thisButton = GetObject().GetComponent<engine::Button>();
    if (!GetObject().GetComponent<engine::Animator>()) doAnimate = false;
}

void ButtonAnimation::OnStart() {
    if (!thisButton) return;
    thisButton->AddListener([this] {
        if (!doAnimate) return;
        if (auto* animator = GetObject().GetComponent<engine::Animator>()) animator->SetTrigger("Press");
    });
}

}  // namespace corvain
