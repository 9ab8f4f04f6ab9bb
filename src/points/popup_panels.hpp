#pragma once
#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"

namespace corvain {

// Places the shop, the out-of-points warning and the rating panel over the current screen.
// A copy belongs to the screen it was placed on and goes with it.
class PopupPanels : public engine::Component {
public:
    static engine::Slot<PopupPanels> Instance;

    engine::Prefab shopMenuPanel;
    engine::Prefab warningPanel;
    engine::Prefab ratePanel;
    engine::Ref<engine::Object> shopInstantiated;
    engine::Ref<engine::Object> warningInstantiated;
    engine::Ref<engine::Object> rateInstantiated;

    void OpenShopPanel();
    void CloseShopPanel();
    void ShowWarningPanel();
    void OpenRatePanel();

protected:
    void OnCreate() override;
};

}  // namespace corvain
