#pragma once
#include "engine/component.hpp"
#include "engine/ui.hpp"

namespace corvain {

// Gives a button a press animation: the "Press" trigger on its object's animator.
class ButtonAnimation : public engine::Component {
public:
    bool doAnimate = true;
    engine::Button* thisButton = nullptr;

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace corvain
