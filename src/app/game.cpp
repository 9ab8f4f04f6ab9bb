#include "app/game.hpp"

#include "platform/services.hpp"
#include "scenes/scenes.hpp"
#include "state/scene_catalogue.hpp"

namespace corvain {

Game::Registration::Registration(Game& game) : game_(game) {
    platform::Services::SetStore(game_.store_.get());
    platform::Services::SetDevice(&game_.device_);
    platform::Services::SetLocalisation(&game_.localisation_);
    platform::Services::SetClock(&game_.clock_);
    platform::Services::SetNotifications(&game_.notifications_);
    platform::Services::SetSaveFiles(&game_.saveFiles_);
}

Game::Registration::~Registration() {
    platform::Services::Release(game_.store_.get(), &game_.device_, &game_.localisation_);
    platform::Services::Release(&game_.clock_);
    platform::Services::Release(&game_.notifications_);
    platform::Services::Release(&game_.saveFiles_);
}

Game::Game(std::unique_ptr<platform::SettingsStore> store, const std::string& dataDir)
    : store_(std::move(store)),
      localisation_(*store_),
      clock_([this] { return world_.RealTime(); }, 0.0),
      notifications_(clock_, dataDir),
      saveFiles_(dataDir) {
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
