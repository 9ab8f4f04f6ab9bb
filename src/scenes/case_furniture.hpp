#pragma once
#include "engine/prefab.hpp"

namespace corvain::scenes {

// The templates every case screen copies in: the movement bar, the points header and the
// paper card behind the story text.
engine::Prefab MovementBarPrefab();
engine::Prefab HeaderPrefab();
engine::Prefab TextBorderPrefab();

}  // namespace corvain::scenes
