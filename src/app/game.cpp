#include "app/game.hpp"

#include "platform/http_post_curl.hpp"
#include "platform/services.hpp"
#include "scenes/scenes.hpp"
#include "state/scene_catalogue.hpp"

namespace corvain {

// Stores pointers into the game, so the registered members must already be constructed;
// registration_ is therefore declared after them.
Game::Registration::Registration(Game& game) : game_(game) {
    platform::Services::SetStore(game_.store_.get());
    platform::Services::SetDevice(&game_.device_);
    platform::Services::SetLocalisation(&game_.localisation_);
    platform::Services::SetClock(&game_.clock_);
    platform::Services::SetNotifications(&game_.notifications_);
    platform::Services::SetSaveFiles(&game_.saveFiles_);
    platform::Services::SetAds(&game_.ads_);
    platform::Services::SetAnalytics(&game_.analytics_);
    platform::Services::SetPush(&game_.push_);
    platform::Services::SetHelper(&game_.helper_);
}

// Runs after world_ is destroyed, so components can still reach the services while they are torn
// down.
Game::Registration::~Registration() {
    platform::Services::Release(game_.store_.get(), &game_.device_, &game_.localisation_);
    platform::Services::Release(&game_.clock_);
    platform::Services::Release(&game_.notifications_);
    platform::Services::Release(&game_.saveFiles_);
    platform::Services::Release(&game_.ads_);
    platform::Services::Release(&game_.analytics_);
    platform::Services::Release(&game_.push_);
    platform::Services::Release(&game_.helper_);
}

Game::Game(std::unique_ptr<platform::SettingsStore> store, const std::string& dataDir)
    : store_(std::move(store)),
      localisation_(*store_),
      clock_([this] { return world_.RealTime(); }, 0.0),
      dataFiles_(dataDir),
      notifications_(clock_, dataFiles_),
      saveFiles_(dataFiles_),
      ads_(world_),
      analytics_(clock_, dataDir),
      helper_(clock_, dataFiles_) {
    scenes::RegisterAll(world_);
    device_.WakeOnFailure([this] { world_.Post([] {}); });
    // A full-screen ad takes its part of the input before any screen does.
    hooks_.push_back(world_.onInput.Subscribe([this] { ads_.TakeInput(); }));
    // The ad network's events first, so what they write is committed with the same frame.
    hooks_.push_back(world_.onFrameEnd.Subscribe([this] { ads_.Update(); }));
    hooks_.push_back(world_.onFrameEnd.Subscribe([this] {
        store_->Commit();
        // The files are synced on a worker: no frame waits for the disk.
        const bool filesWritten = dataFiles_.StartCommit();
        analytics_.Flush();
        // What could not be saved yet is tried again (or taken in) frame by frame, counted in
        // commits, so an idle window does not sleep through it.
        if (store_->Retrying() || !filesWritten) world_.WakeAt(world_.RealTime());
    }));
    // Going to the background and quitting may be the process's last words: those reach the disk.
    for (engine::Event<>* event : {&world_.onBackground, &world_.onQuit})
        hooks_.push_back(event->Subscribe([this] {
            store_->CommitDurably();
            dataFiles_.Commit();
            analytics_.Flush(true);
        }));
}

// The services' threads call into the world's components; they end before the world does.
Game::~Game() {
    device_.WakeOnFailure(nullptr);
    push_.Stop();
    analytics_.StopDelivery();
    analytics_.WaitIdle();
}

void Game::DeliverAnalyticsTo(const std::string& url) {
    // The HTTP client is created on the first call and reused afterwards.
    if (!http_) http_ = std::make_unique<platform::CurlHttpPost>();
    analytics_.StartDelivery(url, *http_);
}

void Game::Settle() {
    push_.WaitIdle();
    analytics_.WaitIdle();
    dataFiles_.Finish();
}

void Game::Start() { world_.LoadSceneNow(state::SceneCatalogue::kBoot); }

// The order matters: time passes while the app is in the background, and the callback data is
// handed over before EnterForeground, so code reacting to the return can already find it.
void Game::Background(double seconds, const std::optional<std::string>& openedFrom) {
    world_.EnterBackground();
    world_.PassRealTime(seconds);
    if (openedFrom) helper_.OpenFrom(*openedFrom);
    world_.EnterForeground();
}

void Game::Quit() { world_.RunQuit(); }

}  // namespace corvain
