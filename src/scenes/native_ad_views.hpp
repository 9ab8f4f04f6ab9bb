#pragma once
#include <functional>

#include "ads/native_placement_view.hpp"
#include "engine/object.hpp"

namespace corvain::scenes {

// Fills a native-ad placement: a cross-promotion button over the whole slot, and the hidden ad
// panel (icon, AdChoices logo, headline, call to action, advertiser) the view reveals.
void BuildNativeView(engine::Object& slot, NativePlacementView& view, std::function<void()> onPexmoor);

}  // namespace corvain::scenes
