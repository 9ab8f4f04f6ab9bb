#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "engine/ui.hpp"

namespace corvain {

// The points header on every case screen: shows the balance (the ledger owns it), asks the
// ledger for every earn and spend, and offers the episode-list and shop buttons.
class HeaderScript : public engine::Component {
public:
    static engine::Slot<HeaderScript> instance;

    engine::Label* pointsText = nullptr;
    engine::Label* pointChangeText = nullptr;
    engine::Label* levelNumberText = nullptr;  // optional

    void AddPoints(int newPoints);
    void RemovePoints(int newPoints);
    // The balance the gates read: the ledger's.
    static int GetPoints();
    // Applied one second later in real time; the ledger owns the wait. "add" adds, any other
    // operation takes away.
    void UpdatePoints(int pointsChange, const std::string& operation);
    void OnPointsAnimationComplete();
    void OpenLevelScreen();
    void OpenShopMenu();
    void OpenShopPanel();
    void CloseShopPanel();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace corvain
