/*
 * Runs the settings panel's buttons. Opening hides the main menu's cross-promotion and closing
 * brings it back, while the policy and support buttons hand their addresses to the device.
 */
#include "menus/settings.hpp"

#include "menus/main_menu_controller.hpp"
#include "platform/services.hpp"

namespace corvain {

namespace {
void ShowCrossPromo(bool shown) {
    // Without a main menu, or one with no promotion bound, this does nothing.
    if (MainMenuController* menu = MainMenuController::Instance.Get())
        if (menu->crossPromo) menu->crossPromo->SetActive(shown);
}
}  // namespace

void Settings::OnSettingsButttonPressed() {
    if (settingsButton) settingsButton->SetActive(true);
    ShowCrossPromo(false);
}

void Settings::OnCloseButtonPressed() {
    GetObject().SetActive(false);
    ShowCrossPromo(true);
}

void Settings::OnSelectLanguageButtonPressed() {
    if (selectLanguageScreen) selectLanguageScreen->SetActive(true);
    // The cross-promotion is left as it was, hidden since the panel opened.
    GetObject().SetActive(false);
}

void Settings::OnPrivacyPolicyButtonPressed() {
    platform::Services::GetDevice().OpenAddress(privacyPolicyURL);
}
void Settings::OnSupportButtonPressed() { platform::Services::GetDevice().OpenAddress(supportURL); }

}  // namespace corvain
