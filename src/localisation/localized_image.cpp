/*
 * Finds the object's image once at creation, then hands it with its tag to LocalizationExtention
 * on each refresh; a missing image or blank tag skips the work.
 */
#include "localisation/localized_image.hpp"

#include "engine/object.hpp"
#include "localisation/localization_extention.hpp"

namespace corvain {

void LocalizedImage::OnCreate() { thisImage = GetObject().GetComponent<engine::Image>(); }

void LocalizedImage::SetLocalizedImage() {
    if (!thisImage || BlankTag(txtTag)) return;
    LocalizationExtention::SetLocalizedImageForTag(*thisImage, txtTag);
}

}  // namespace corvain
