#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "engine/ui.hpp"

namespace corvain {

// A simpler points label: shows the ledger's balance as it was when its screen opened, and keeps
// that copy to itself (nothing in the game changes it).
class DetectivePoints : public engine::Component {
public:
    static engine::Slot<DetectivePoints> instance;
    int points = 0;
    engine::Label* pointsText = nullptr;

    void AddPoints(int newPoints) { points += newPoints; }
    int GetPoints() const { return points; }
    void RemovePoints(int newPoints);
    void OpenShopPanel();
    void CloseShopPanel();
    void WatchAD();

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace corvain
