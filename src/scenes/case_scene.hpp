#pragma once
#include "caseplay/case_file.hpp"
#include "engine/world.hpp"

namespace corvain::scenes {

// Builds the case screen of one case from its file's content.
void BuildCaseScreen(engine::World& world, const CaseFile& content);

}  // namespace corvain::scenes
