#pragma once
#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace corvain {

// The boot screen: seeds a fresh store, warms up the ad service, then opens the current case.
class BootstrapController : public engine::Component {
public:
    int totalLevels = 400;
    int startLevel = 251;  // the boot scene's data sets 201

    void InitializeGame();
    engine::Sequence LoadYourAsyncScene();

protected:
    void OnCreate() override;
};

}  // namespace corvain
