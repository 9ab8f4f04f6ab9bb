#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace corvain {

// Drags the main camera with the pointer, so the world point under the finger stays under it.
class Pan1 : public engine::Component {
public:
    engine::Vec3 touchStart;

protected:
    void OnFrame() override;
};

}  // namespace corvain
