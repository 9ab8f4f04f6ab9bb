#pragma once
#include "engine/prefab.hpp"

namespace corvain::scenes {

// Templates of the pop-up panels that PopupPanels places over a screen.
engine::Prefab WarningPanelPrefab();
engine::Prefab RatePanelPrefab();
// The save notice the boot screen puts up when progress is not being kept ("notice").
engine::Prefab NoticePrefab();
engine::Prefab ShopPanelPrefab();
// The offline box, also packaged as the template "UI/NoInternetBox".
engine::Prefab NoInternetBoxPrefab();

}  // namespace corvain::scenes
