#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace corvain {

// The settings panel: the language screen, the privacy-policy and support pages; the sound,
// music and notification toggles on it are their own controls.
class Settings : public engine::Component {
public:
    engine::Object* settingsButton = nullptr;  // the panel body
    engine::Object* selectLanguageScreen = nullptr;
    std::string privacyPolicyURL = "https://corvain.games/privacy";
    std::string supportURL = "https://corvain.games/support";

    void OnSettingsButttonPressed();
    void OnCloseButtonPressed();
    void OnSelectLanguageButtonPressed();
    void OnPrivacyPolicyButtonPressed();
    void OnSupportButtonPressed();
};

}  // namespace corvain
