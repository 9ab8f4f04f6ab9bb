#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"

namespace corvain {

// The internet check run after every answer; skipped while no checker is placed.
class NetworkChecker : public engine::Component {
public:
    static engine::Slot<NetworkChecker> Instance;
    void CheckForInternet();

protected:
    void OnCreate() override;
};

}  // namespace corvain
