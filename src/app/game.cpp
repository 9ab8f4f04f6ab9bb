#include "app/game.hpp"

#include "flow/scene_catalogue.hpp"
#include "platform/services.hpp"
#include "scenes/scenes.hpp"

namespace corvain {

Game::Game(std::unique_ptr<platform::SettingsStore> store)
    : store_(std::move(store)), localisation_(*store_) {
    platform::Services::SetStore(store_.get());
    platform::Services::SetDevice(&device_);
    platform::Services::SetLocalisation(&localisation_);
    scenes::RegisterAll(world_);
    world_.onFrameEnd.Add(this, [this] { store_->Commit(); });
    world_.onBackground.Add(this, [this] { store_->CommitDurably(); });
    world_.onQuit.Add(this, [this] { store_->CommitDurably(); });
}

Game::~Game() {
    world_.onFrameEnd.Remove(this);
    world_.onBackground.Remove(this);
    world_.onQuit.Remove(this);
}

void Game::Start() { world_.LoadSceneNow(SceneCatalogue::kBoot); }

void Game::Background(double seconds) {
    world_.EnterBackground();
    world_.PassRealTime(seconds);
    world_.EnterForeground();
}

void Game::Quit() { world_.RunQuit(); }

}  // namespace corvain
