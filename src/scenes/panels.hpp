#pragma once
#include <string>
#include <vector>

#include "engine/prefab.hpp"
#include "engine/world.hpp"
#include "flow/save_notice.hpp"

namespace corvain::scenes {

// Templates of the pop-up panels that PopupPanels places over a screen.
engine::Prefab WarningPanelPrefab();
engine::Prefab RatePanelPrefab();
// The save notice the boot screen puts up when progress is not being kept ("notice").
engine::Prefab NoticePrefab();
// Puts a notice above every screen, or has the one already up say these sentences.
void ShowNotice(engine::World& world, std::vector<SaveNotice::Sentence> sentences);
// A case whose file is missing or broken: the player is told, the current screen stays, and the
// boot screen (which would otherwise wait for good) opens the episode list.
void CaseCannotOpen(engine::World& world, int caseNumber);
engine::Prefab ShopPanelPrefab();
// The offline box, also packaged as the template "UI/NoInternetBox".
engine::Prefab NoInternetBoxPrefab();
// The short notice that an address could not be opened ("linkNotice").
engine::Prefab LinkNoticePrefab();

}  // namespace corvain::scenes
