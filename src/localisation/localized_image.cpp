#include "localisation/localized_image.hpp"

#include "engine/object.hpp"
#include "localisation/localization_extention.hpp"
#include "localisation/localization_manager.hpp"

namespace corvain {

void LocalizedImage::OnCreate() { thisImage = GetObject().GetComponent<engine::Image>(); }

void LocalizedImage::OnShow() {
    SubscribeWhileVisible(LocalizationManager::OnLanguageChangedEvent,
                          [this](const std::string& code) { OnLanguageChangedEvent(code); });
    StartSequence(RefreshSoon());
}

engine::Sequence LocalizedImage::RefreshSoon() {
    co_await engine::WaitSeconds(0.01);
    SetLocalizedImage();
}

void LocalizedImage::OnLanguageChangedEvent(const std::string&) { SetLocalizedImage(); }

void LocalizedImage::SetLocalizedImage() {
    if (!thisImage || txtTag.find_first_not_of(" \t\r\n\f\v") == std::string::npos) return;
    LocalizationExtention::SetLocalizedImageForTag(*thisImage, txtTag);
}

}  // namespace corvain
