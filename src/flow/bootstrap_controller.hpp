#pragma once
#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "engine/sequence.hpp"

namespace corvain {

// The boot screen: seeds a fresh store, warms up the ad service, then opens the current case.
// When progress is not being kept it first puts up the save notice, above every screen.
class BootstrapController : public engine::Component {
public:
    int totalLevels = 400;
    int startLevel = 251;   // the boot scene's data sets 201
    engine::Prefab notice;  // holds a SaveNotice

    void InitializeGame();
    engine::Sequence LoadYourAsyncScene();

protected:
    void OnCreate() override;
};

}  // namespace corvain
