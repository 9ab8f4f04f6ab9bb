#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace corvain {

// Mouse-wheel zoom of an image in a scroll view: each scroll event over the image grows or
// shrinks it, between its starting scale and maxZoom times that.
class UIZoomImage : public engine::Component {
public:
    engine::Vec2 initialScale;
    float zoomSpeed = 0.1f;
    float maxZoom = 10;

    // A scroll event over the image; `vertical` in wheel notches, up positive.
    void OnScroll(float vertical);

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace corvain
