#pragma once
#include "engine/component.hpp"
#include "engine/object.hpp"

namespace corvain {

// The rules panel; it only closes.
class GameRules : public engine::Component {
public:
    engine::Object* rulesPanel = nullptr;
    void CloseRulesPanel() {
        if (rulesPanel) rulesPanel->SetActive(false);
    }
};

}  // namespace corvain
