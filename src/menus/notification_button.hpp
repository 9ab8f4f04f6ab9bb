#pragma once
#include "menus/switch_button.hpp"

namespace corvain {

// The notification switch's button: the control the settings panel binds to the third switch.
class NotificationButton : public SwitchButton {
public:
    using SwitchButton::button;
    using SwitchButton::image;
    using SwitchButton::offSprite;
    using SwitchButton::onSprite;
    using SwitchButton::txtOffText;
    using SwitchButton::txtOnText;

protected:
    engine::Event<bool>& StatusEvent() override;
    bool Current() const override;
    void ToggleStatus() override;
};

}  // namespace corvain
