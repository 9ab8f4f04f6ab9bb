#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"

namespace corvain {

// A zoom button on an image: each press doubles the image or brings it back. The pinch fields
// are kept from the pinch component it was made from; only the button, the image, isZoomed
// and the two start values do anything.
class PictureZoom : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    float scale_factor = 0.07f;
    float MAXSCALE = 6;
    float MIN_SCALE = 0.6f;
    bool isMousePressed = false;
    engine::Vec2 prevDist;
    engine::Vec2 curDist;
    engine::Vec2 midPoint;
    engine::Vec2 ScreenSize;
    engine::Vec3 originalPos;
    engine::Ref<engine::Object> parentObject;
    bool isZoomed = false;

    void OnZoomButtonPressed();
    void ZoomIn();
    void ZoomOut();
    void Destroy();
    void ResetSiblingOrder() {}

protected:
    void OnCreate() override;
};

}  // namespace corvain
