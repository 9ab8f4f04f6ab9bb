#pragma once
#include "engine/world.hpp"

namespace corvain::scenes {

// Builds the case screen of case n from assets/cases/case-<n>.xml.
void BuildCaseScreen(engine::World& world, int caseNumber);

}  // namespace corvain::scenes
