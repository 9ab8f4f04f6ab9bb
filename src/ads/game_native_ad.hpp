#pragma once
#include <string>

#include "ads/native_placement_view.hpp"

namespace corvain {

// The general native view: each new general ad replaces the one on display, advertiser included.
class GameNativeAd : public NativePlacementView {
public:
    std::string pexmoorAddress = "https://play.google.com/store/apps/details?id=com.corvain.pexmoor";
    void DownloadPexmoor();

protected:
    void OnCreate() override;
    SlotRef Slot(BaseAdManager& ads) const override;
    Rules GetRules() const override;
};

}  // namespace corvain
