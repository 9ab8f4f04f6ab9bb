/*
 * Creates the offline box on demand and hides it once the device is reachable. Showing the box and
 * pressing retry both start the same frame-by-frame watch.
 */
#include "net/no_internet_box.hpp"

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "platform/services.hpp"

namespace corvain {

engine::Slot<engine::Object> NoInternetBox::_instance;

engine::Object* NoInternetBox::Setup(engine::World& world) {
    if (!_instance) {
        engine::Log::Info("net noooooooooooooo");
        // If the template cannot be loaded the slot stays empty, so Setup returns null and the
        // next call tries again.
        if (const engine::Prefab* box = world.LoadTemplate(kTemplate))
            _instance = world.Instantiate(*box, nullptr, false);
    }
    return _instance.Get();
}

void NoInternetBox::OnShow() { StartSequence(checkInternet()); }

void NoInternetBox::OnRetry() { StartSequence(checkInternet()); }

engine::Sequence NoInternetBox::checkInternet() {
    while (!platform::Services::GetDevice().NetworkReachable()) co_await engine::WaitFrames{1};
    GetObject().SetActive(false);
}

}  // namespace corvain
