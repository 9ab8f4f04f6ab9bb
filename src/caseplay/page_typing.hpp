#pragma once
#include <string>

#include "caseplay/type_lines.hpp"
#include "engine/component.hpp"

namespace corvain {

// Binds a case page to its typewriter: typing starts the first time the page becomes visible,
// and the whole story stands once it is hidden and whenever the player comes back to it,
// whichever typewriter holds the registration.
class PageTyping : public engine::Component {
public:
    TypeLines* typeLines = nullptr;
    std::string story;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    bool typedOnce_ = false;
};

}  // namespace corvain
