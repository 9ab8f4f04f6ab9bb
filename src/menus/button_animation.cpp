/*
 * Looks up the button at creation and adds a click listener at start that fires the animator's
 * trigger.
 */
#include "menus/button_animation.hpp"

#include "engine/object.hpp"

namespace corvain {

void ButtonAnimation::OnCreate() {
    thisButton = GetObject().GetComponent<engine::Button>();
    if (!GetObject().GetComponent<engine::Animator>()) doAnimate = false;
}

void ButtonAnimation::OnStart() {
    if (!thisButton) return;
    thisButton->AddListener([this] {
        // Tested at each click, so switching the flag later takes effect without adding the
        // listener again.
        if (!doAnimate) return;
        if (auto* animator = GetObject().GetComponent<engine::Animator>()) animator->SetTrigger("Press");
    });
}

}  // namespace corvain
