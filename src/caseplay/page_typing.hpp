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

    // A new text for the page (the case in another language): a page not shown yet types it when
    // it is, the page in view types it from the start if it was still typing and shows it whole
    // if not, and a page read before shows it whole when the player comes back.
    void SetStory(const std::string& text);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    bool typedOnce_ = false;
};

}  // namespace corvain
