#pragma once
#include "engine/math.hpp"
#include "engine/sequence.hpp"
#include "engine/ui.hpp"

namespace corvain {

// A scroll view whose content zooms with two fingers or the wheel, eased towards the wanted
// zoom; while a pinch runs the content stays put, and after one the view is elastic for 0.3 s.
class PinchableScrollRect : public engine::ScrollView {
public:
    float _minZoom = 0.8f;
    float _maxZoom = 2;
    float _zoomLerpSpeed = 10;
    float _currentZoom = 1;
    bool _isPinching = false;
    float _startPinchDist = 0;
    float _startPinchZoom = 0;
    engine::Vec2 _startPinchCenterPosition;
    engine::Vec2 _startPinchScreenPosition;
    float _mouseWheelSensitivity = 1;
    bool blockPan = false;
    float speedPan = 100;  // kept from scene data; nothing reads it

    bool Animating() const override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void SetOffset(float offset) override;

private:
    void OnPinchStart(engine::Vec2 a, engine::Vec2 b);
    void OnPinch(engine::Vec2 a, engine::Vec2 b);
    engine::Sequence KeepsInLimits();
    // A screen point (y up) in the content's own space.
    engine::Vec2 ContentPoint(engine::Vec2 screen) const;
};

}  // namespace corvain
