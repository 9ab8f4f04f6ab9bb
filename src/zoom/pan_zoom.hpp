#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace corvain {

// Zooms the main orthographic camera with two fingers or the wheel, and drags it with one.
class PanZoom : public engine::Component {
public:
    engine::Vec3 touchStart;
    float zoomOutMin = 1;
    float zoomOutMax = 8;
    engine::Vec3 position;
    float width = 0;
    float height = 0;

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace corvain
