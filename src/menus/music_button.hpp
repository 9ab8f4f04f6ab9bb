/*
 * Makes the shared switch control drive the music switch, giving its protected fields public names
 * that the panel can bind.
 */
#pragma once
#include <string>

#include "menus/switch_button.hpp"

namespace corvain {

// The music switch's button.
class MusicButton : public SwitchButton {
public:
    // A reference, not a second pointer: assigning it sets the field SwitchButton itself uses.
    engine::Button*& btnMusic = button;
    engine::Image*& btnMusicImage = image;
    std::string& musicOnSprite = onSprite;
    std::string& musicOffSprite = offSprite;
    using SwitchButton::txtOffText;
    using SwitchButton::txtOnText;

protected:
    engine::Event<bool>& StatusEvent() override;
    bool Current() const override;
    void ToggleStatus() override;
};

}  // namespace corvain
