#pragma once
#include <string>

#include "engine/world.hpp"

namespace corvain::scenes {

// Registers every scene of the game with the world: "Boot", "MainMenu", "LevelMenu", "Rate"
// and the case screens "Episode1" ... "Episode200".
void RegisterAll(engine::World& world);

// The run-long services every screen may carry; later copies remove themselves.
void AddServices(engine::World& world);

// A screen's canvas over the slate backdrop, and its title lines ("txtTitle", "txtSubtitle").
engine::Object* Backdrop(engine::World& world);
void Title(engine::Object* canvas, const std::string& title, const std::string& subtitle);

void BuildBoot(engine::World& world);
void BuildMainMenu(engine::World& world);
void BuildLevelMenu(engine::World& world);
void BuildRate(engine::World& world);

}  // namespace corvain::scenes
