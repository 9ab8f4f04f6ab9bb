#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "engine/static_value.hpp"
#include "engine/ui.hpp"

namespace corvain {

// A simpler points label: reads the balance once when its screen opens.
class DetectivePoints : public engine::Component {
public:
    static engine::Slot<DetectivePoints> instance;
    static engine::StaticValue<int> points;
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
