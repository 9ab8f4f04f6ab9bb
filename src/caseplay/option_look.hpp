#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui.hpp"

namespace corvain {

// Face and text colours of an answer option in each state (scene data from the theme).
struct OptionColours {
    struct State {
        engine::Color face, text;
    };
    State normal, disabled, right, wrong;
};

// Keeps an answer option readable in every state. The case screen marks the chosen option's
// face right or wrong and locks the options; this picks the text colour that goes with the face
// and gives the locked, unchosen options a face of their own instead of a faded copy.
class OptionLook : public engine::Component {
public:
    enum class State { Normal, Disabled, Right, Wrong };

    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Label* text = nullptr;
    OptionColours colours;

    State Current() const;
    void Apply();

protected:
    void OnCreate() override;
    void OnFrame() override { Apply(); }
};

}  // namespace corvain
