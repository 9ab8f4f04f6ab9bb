#pragma once
#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace corvain {

// Two-finger zoom of the camera on its own object, keeping the pinch centre under the fingers;
// never zooms out past the size or field of view the camera started with.
class PinchZoom : public engine::Component {
public:
    float perspectiveZoomSpeed = 0.25f;
    float orthoZoomSpeed = 0.25f;
    engine::Vec2 initialMidpoint;
    engine::Vec3 initialSceenMidPoint;
    float maximumOrthoSize = 0;
    float maximumFOVSize = 0;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace corvain
