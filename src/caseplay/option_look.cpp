#include "caseplay/option_look.hpp"

namespace corvain {

void OptionLook::OnCreate() {
    // The renderer's fading would undo the chosen colours.
    if (button) button->dimWhenDisabled = false;
    Apply();
}

OptionLook::State OptionLook::Current() const {
    if (face && face->color == colours.right.face) return State::Right;
    if (face && face->color == colours.wrong.face) return State::Wrong;
    if (button && !button->interactable) return State::Disabled;
    return State::Normal;
}

void OptionLook::Apply() {
    State state = Current();
    const OptionColours::State& look = state == State::Right      ? colours.right
                                       : state == State::Wrong    ? colours.wrong
                                       : state == State::Disabled ? colours.disabled
                                                                  : colours.normal;
    // Normal keeps the face the case screen set (white after try again).
    if (face && state == State::Disabled) face->color = look.face;
    if (text) text->color = look.text;
}

}  // namespace corvain
