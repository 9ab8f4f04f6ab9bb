#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ui.hpp"

namespace corvain {

// Converts the Hindi text of its label into the legacy font's drawing order once, at start.
class hindiGlyph : public engine::Component {
public:
    engine::Label* hindiText = nullptr;

    std::string Convert(const std::string& paheliText) const;

protected:
    void OnStart() override;
};

}  // namespace corvain
