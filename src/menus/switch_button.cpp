/*
 * Joins a profile switch to its picture and labels: a press only flips the switch, and the status
 * event then redraws the control.
 */
#include "menus/switch_button.hpp"

#include "engine/object.hpp"
#include "preferences/profile_manager.hpp"

namespace corvain {

void SwitchButton::OnStart() {
    if (button) button->AddListener([this] { ToggleStatus(); });
}

void SwitchButton::OnShow() {
    SubscribeWhileVisible(StatusEvent(), [this](bool on) { ShowStatus(on); });
    // Changes made while hidden were not heard, so each show draws the current state.
    ShowStatus(Current());
}

void SwitchButton::ShowStatus(bool on) {
    if (image) image->picture = on ? onSprite : offSprite;
    if (txtOnText) txtOnText->SetActive(on);
    if (txtOffText) txtOffText->SetActive(!on);
}

}  // namespace corvain
