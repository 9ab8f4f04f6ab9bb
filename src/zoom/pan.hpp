#pragma once
#include "engine/component.hpp"

namespace corvain {

// Moves its own object against the first finger's movement, scaled by the frame time.
class Pan : public engine::Component {
public:
    float speed = 0.1f;

protected:
    void OnFrame() override;
};

}  // namespace corvain
