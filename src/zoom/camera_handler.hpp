#pragma once
#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace corvain {

// A 3D camera over a ground plane: one finger or the held mouse pans it within bounds, two
// fingers or the wheel zoom its field of view.
class CameraHandler : public engine::Component {
public:
    static constexpr float PanSpeed = 20;
    static constexpr float ZoomSpeedTouch = 0.1f;
    static constexpr float ZoomSpeedMouse = 0.5f;
    static constexpr engine::Vec2 BoundsX{-10, 5};
    static constexpr engine::Vec2 BoundsZ{-18, -4};
    static constexpr engine::Vec2 ZoomBounds{10, 85};

    engine::Ref<engine::Camera> cam;
    engine::Vec2 lastPanPosition;
    int panFingerId = 0;
    bool wasZoomingLastFrame = false;
    engine::Vec2 lastZoomPositions[2];

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void HandleTouch();
    void HandleMouse();
    void PanCamera(engine::Vec2 newPanPosition);
    void ZoomCamera(float offset, float speed);
};

}  // namespace corvain
