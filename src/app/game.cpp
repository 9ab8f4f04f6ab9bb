#include "app/game.hpp"

#include "platform/services.hpp"
#include "scenes/scenes.hpp"
#include "state/scene_catalogue.hpp"

namespace corvain {

Game::Game(std::unique_ptr<platform::SettingsStore> store)
    : store_(std::move(store)), localisation_(*store_) {
    platform::Services::SetStore(store_.get());
    platform::Services::SetDevice(&device_);
    platform::Services::SetLocalisation(&localisation_);
    scenes::RegisterAll(world_);
    for (engine::Event<>* event : {&world_.onFrameEnd, &world_.onBackground, &world_.onQuit})
        commits_.push_back(event->Subscribe([this] { store_->Commit(); }));
}

Game::~Game() = default;

void Game::Start() { world_.LoadSceneNow(state::SceneCatalogue::kBoot); }

void Game::Background(double seconds) {
    world_.EnterBackground();
    world_.PassRealTime(seconds);
    world_.EnterForeground();
}

void Game::Quit() { world_.RunQuit(); }

}  // namespace corvain
