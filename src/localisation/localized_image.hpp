#pragma once
#include <string>

#include "engine/ui.hpp"
#include "localisation/language_follower.hpp"

namespace corvain {

// A picture that shows the current language's picture of its tag, when there is one.
class LocalizedImage : public LanguageFollower {
public:
    std::string txtTag;
    engine::Image* thisImage = nullptr;

    void SetLocalizedImage();

protected:
    void OnCreate() override;
    void Refresh() override { SetLocalizedImage(); }
    bool Blank() const override { return thisImage && thisImage->picture.empty(); }
};

}  // namespace corvain
