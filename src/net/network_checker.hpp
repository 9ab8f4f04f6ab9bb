#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"

namespace corvain {

// The internet check run after every answer: only the device's reachability is consulted, and
// while it reports none an offline box covers the case screen (one copy per screen, reused).
// Lives for the whole run.
class NetworkChecker : public engine::Component {
public:
    static engine::Slot<NetworkChecker> Instance;
    static constexpr double kRequestTimeout = 5.0;

    engine::Prefab noInternetPopup;
    engine::Ref<engine::Object> noInternetPopupInstantiated;

    void CheckForInternet();
    bool CheckInternet();
    // Probes an address with an HTTP GET and logs whether it answered; the body is not used.
    engine::Sequence GetRequest(std::string uri);

protected:
    void OnCreate() override;
};

}  // namespace corvain
