#pragma once
#include "engine/component.hpp"

namespace corvain {

// The out-of-points warning's buttons.
class WarningPanel : public engine::Component {
public:
    void ShowAd();
    void OpenShopPanel();
    void Close();
};

}  // namespace corvain
