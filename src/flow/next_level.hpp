#pragma once
#include "engine/component.hpp"

namespace corvain {

// The bare variant: home and episode list only.
class NextLevel : public engine::Component {
public:
    void GoToHome();
    void GoToLevels();
    void Continue() {}
};

}  // namespace corvain
