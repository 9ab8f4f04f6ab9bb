/*
 * Consults the device's reachability and, when there is none, puts the offline box on the first
 * canvas; a separate sequence probes an address and only logs the outcome. CheckForInternet lets
 * the stored level decide whether CheckInternet runs, and CheckInternet shows an existing copy of
 * the box again before it would make another.
 */
#include "net/network_checker.hpp"

#include "engine/log.hpp"
#include "engine/registration.hpp"
#include "engine/world.hpp"
#include "platform/services.hpp"
#include "state/draw_layers.hpp"
#include "state/game_state.hpp"

namespace corvain {

engine::Slot<NetworkChecker> NetworkChecker::Instance;

void NetworkChecker::OnCreate() { engine::RegisterService(this, Instance); }

void NetworkChecker::CheckForInternet() {
    // A missing level reads as 0; level 15 still skips the check and 16 runs it.
    if (platform::Services::Store().GetInt(state::GameState::kCurrentLevel, 0) > 15) CheckInternet();
}

bool NetworkChecker::CheckInternet() {
    StopSequences();
    if (platform::Services::GetDevice().NetworkReachable()) return true;
    engine::World& world = GetWorld();
    if (!noInternetPopupInstantiated && noInternetPopup) {
        engine::Object* copy = world.Instantiate(noInternetPopup, world.Find("GameScreen"), false);
        copy->SetParent(world.FirstCanvas(), false);
        copy->SetDrawLayer(state::DrawLayer::kOffline);
        noInternetPopupInstantiated = copy;
    }
    // With no template there is no box, yet the result is still false.
    if (engine::Object* box = noInternetPopupInstantiated.Get()) box->SetActive(true);
    return false;
}

engine::Sequence NetworkChecker::GetRequest(std::string uri) {
    // The handle goes with this sequence, ended or abandoned, and stops the transfer.
    auto request = platform::Services::GetDevice().Get(uri, kRequestTimeout);
    while (!request->Done()) co_await engine::WaitFrames{1};
    engine::Log::Info(request->Error() ? "Network not connected" : "Network connected");
}

}  // namespace corvain
