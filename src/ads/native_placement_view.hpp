#pragma once
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "platform/ads_sdk.hpp"

namespace corvain {

class BaseAdManager;

// What the native-ad views share: the elements an ad fills (scene data), and the one polling
// rule. Each frame while active, a view whose slot holds a fresh ad takes it (clears the flag),
// fills its elements, registers them with the ad, and shows the ad panel in place of the
// cross-promotion button.
class NativePlacementView : public engine::Component {
public:
    engine::Object* adNativePanel = nullptr;
    engine::Object* pexmoorButton = nullptr;
    engine::Image* adIcon = nullptr;
    engine::Image* adChoices = nullptr;
    engine::Label* adHeadline = nullptr;
    engine::Label* adCallToAction = nullptr;
    engine::Label* adAdvertiser = nullptr;
    bool adShown = false;

protected:
    struct SlotRef {
        bool& loaded;
        std::shared_ptr<platform::NativeAd>& ad;
    };
    struct Rules {
        const char* takeLine;    // logged when the view takes an ad; nullptr: none
        bool showsOneAd = true;  // adShown guards it
        bool writesAdvertiser = false;
        bool hidesPexmoor = true;
    };
    virtual SlotRef Slot(BaseAdManager& ads) const = 0;
    virtual Rules GetRules() const = 0;
    virtual void Taken() {}

    void OnFrame() override;

private:
    void Fill(platform::NativeAd& ad, const Rules& rules);
};

}  // namespace corvain
