/*
 * Each press of the button on this object switches the object's scale between 1 and 2, with
 * isZoomed choosing the direction. The flag changes even when there is no image and nothing is
 * scaled.
 */
#include "zoom/picture_zoom.hpp"

#include "engine/log.hpp"

namespace corvain {

void PictureZoom::OnCreate() {
    engine::Object& self = GetObject();
    button = self.GetComponent<engine::Button>();
    image = self.GetComponent<engine::Image>();
    // The button is on this same object, so the listener cannot outlive this component.
    if (button) button->AddListener([this] { OnZoomButtonPressed(); });
    originalPos = self.WorldPosition();
    ScreenSize = originalPos.XY();
}

void PictureZoom::OnZoomButtonPressed() {
    engine::Log::Info("0");
    if (isZoomed) {
        engine::Log::Info("1");
        ZoomOut();
    } else {
        engine::Log::Info("3");
        ZoomIn();
    }
}

void PictureZoom::ZoomIn() {
    if (image) image->GetObject().layout.scale = {2, 2};
    engine::Log::Info("2");
    isZoomed = true;
}

void PictureZoom::ZoomOut() {
    engine::Log::Info("4");
    if (image) image->GetObject().layout.scale = {1, 1};
    isZoomed = false;
}

// Clears every listener on the button, not just the one added in OnCreate.
void PictureZoom::Destroy() {
    if (button) button->RemoveAllListeners();
}

}  // namespace corvain
