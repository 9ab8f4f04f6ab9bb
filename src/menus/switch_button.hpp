#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/ui.hpp"

namespace corvain {

// A toggle control for one of the profile switches: its picture and on/off labels follow the
// switch while visible, and a press flips it (no click sound of its own).
class SwitchButton : public engine::Component {
protected:
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    std::string onSprite, offSprite;
    engine::Object* txtOnText = nullptr;
    engine::Object* txtOffText = nullptr;

    virtual engine::Event<bool>& StatusEvent() = 0;
    virtual bool Current() const = 0;
    virtual void ToggleStatus() = 0;

    void OnStart() override;
    void OnShow() override;
    void ShowStatus(bool on);
};

}  // namespace corvain
