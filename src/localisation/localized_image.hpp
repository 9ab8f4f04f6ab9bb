#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "engine/ui.hpp"

namespace corvain {

// A picture that shows the current language's picture of its tag, when there is one.
class LocalizedImage : public engine::Component {
public:
    std::string txtTag;
    engine::Image* thisImage = nullptr;

    void SetLocalizedImage();
    void OnLanguageChangedEvent(const std::string& langCode);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    engine::Sequence RefreshSoon();
};

}  // namespace corvain
