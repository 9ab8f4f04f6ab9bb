/*
 * Makes the shared switch control drive the sound switch, with public names over its protected
 * fields.
 */
#pragma once
#include <string>

#include "menus/switch_button.hpp"

namespace corvain {

// The sound switch's button.
class SoundButton : public SwitchButton {
public:
    // Bound to the base's own member, so both names always give the same button.
    engine::Button*& btnSound = button;
    engine::Image*& btnSoundImage = image;
    std::string& soundOnSprite = onSprite;
    std::string& soundOffSprite = offSprite;
    using SwitchButton::txtOffText;
    using SwitchButton::txtOnText;

protected:
    engine::Event<bool>& StatusEvent() override;
    bool Current() const override;
    void ToggleStatus() override;
};

}  // namespace corvain
