#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"

namespace corvain {

// The one owner of delayed points changes. Every earn and spend is applied one second of real
// time after it is asked for and stored, clamped at 0, even when the screen that asked is gone
// by then. Lives for the whole run.
class PointsLedger : public engine::Component {
public:
    static engine::Slot<PointsLedger> Instance;
    static constexpr double kDelay = 1.0;

    // Asks for a change; "add" adds, any other operation takes away.
    static void Request(int pointsChange, const std::string& operation);

protected:
    void OnCreate() override;

private:
    engine::Sequence Apply(int pointsChange, std::string operation);
    static void ApplyNow(int pointsChange, const std::string& operation);
};

}  // namespace corvain
