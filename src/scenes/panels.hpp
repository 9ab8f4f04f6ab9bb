#pragma once
#include "engine/prefab.hpp"

namespace corvain::scenes {

// Templates of the pop-up panels that PopupPanels places over a screen.
engine::Prefab WarningPanelPrefab();
engine::Prefab RatePanelPrefab();

}  // namespace corvain::scenes
