#pragma once
#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "engine/sequence.hpp"

namespace corvain {

// The boot screen: seeds a fresh store, warms up the ad service, then opens the current case.
// When progress is not being kept it first puts up the save notice, above every screen. With no
// points it stays with the out-of-points warning until points come in or the warning is put
// away, then goes on as it would have with points.
class BootstrapController : public engine::Component {
public:
    int totalLevels = 400;
    int startLevel = 251;   // the boot scene's data sets 201
    engine::Prefab notice;  // holds a SaveNotice

    void InitializeGame();
    engine::Sequence LoadYourAsyncScene();

protected:
    void OnCreate() override;

private:
    // Points came in, or the warning and the shop are down, with no ad or points change under way.
    static bool MayGoOn();
};

}  // namespace corvain
