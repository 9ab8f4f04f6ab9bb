/*
 * Builds three pieces of furniture from prefabs at creation and keeps pointers to the copies. The
 * movement bar goes under the first canvas, the header and text border under the object named
 * GameScreen.
 */
#include "flow/load_scene.hpp"

#include "engine/log.hpp"
#include "engine/registration.hpp"
#include "engine/world.hpp"

namespace corvain {

engine::Slot<LoadScene> LoadScene::instance;

void LoadScene::OnCreate() {
    // Creation goes on whether or not this copy got the slot.
    engine::TakeSlotIfEmpty(this, instance);
    engine::World& world = GetWorld();
    engine::Object* gameScreen = world.Find("GameScreen");
    if (!gameScreen) engine::Log::Error("LoadScene: no GameScreen on " + world.ActiveSceneName());

    movementButtons = world.Instantiate(movement, world.FirstCanvas(), false);
    movementButtons->SetActive(true);

    headerPanel = world.Instantiate(header, gameScreen, false);
    headerPanel->SetActive(true);

    // Directly after the first child: above the page background, under everything else
    // (state/draw_layers.hpp).
    textBorderPanel = world.Instantiate(textBorder, gameScreen, false);
    textBorderPanel->SetActive(true);
    // This has to follow Instantiate, since only a child of gameScreen has a place to change.
    textBorderPanel->SetSiblingIndex(1);
}

}  // namespace corvain
