#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "zoom/pinch_and_zoom_new.hpp"

namespace corvain {

// The mouse on a picture that carries PinchAndZoomNew, acting on the same zoom: the wheel zooms
// about the point under the pointer, a drag pans a zoomed picture by the distance dragged
// (within the pinch's limits) and a double click restores it. Fingers stay with the pinch.
class MouseZoom : public engine::Component {
public:
    float zoomPerNotch = 1.25f;  // the scale is multiplied by this for each notch up

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Ref<PinchAndZoomNew> zoom_;
    bool dragging_ = false;
    engine::Vec2 last_;  // the pointer at the previous frame of a drag, screen pixels with y up
};

}  // namespace corvain
