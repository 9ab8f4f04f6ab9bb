/*
 * Loads the main menu or the episode list directly, without touching ads or progress.
 */
#include "flow/next_level.hpp"

#include "engine/world.hpp"
#include "state/scene_catalogue.hpp"

namespace corvain {

void NextLevel::GoToHome() { GetWorld().LoadScene(state::SceneCatalogue::kMainMenu); }
void NextLevel::GoToLevels() { GetWorld().LoadScene(state::SceneCatalogue::kLevelMenu); }

}  // namespace corvain
