#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"

namespace corvain {

// The one owner of the points balance and of its delayed changes. The balance is the stored
// "points", read through on every ask so a value written straight into the store counts at
// once; while none is stored it is the last one known (3 to begin with). Every earn and spend is
// applied one second of real time after it is asked for and stored, clamped at 0, even when the
// screen that asked is gone by then. Lives for the whole run.
//
// A change waiting for its second is stored as a pending record with the frame that asked for
// it (an earned reward is committed at once, before the player is told), and removed with the
// frame that applies it; records a stopped process left behind are applied at once when the
// ledger starts. So a change counts exactly once, whenever the process ends.
class PointsLedger : public engine::Component {
public:
    static engine::Slot<PointsLedger> Instance;
    static constexpr double kDelay = 1.0;

    enum class Operation { Add, Remove };
    // The specified calls name the operation in text: "add" adds, any other text takes away.
    static Operation OperationFrom(const std::string& text) {
        return text == "add" ? Operation::Add : Operation::Remove;
    }

    // The balance every out-of-points gate reads and the points header shows.
    static int Balance();
    // Asks for a change, applied kDelay seconds of real time later.
    static void Request(int pointsChange, Operation operation);
    // Some asked-for change is still waiting for its second.
    static bool ChangesPending();

protected:
    void OnCreate() override;

private:
    engine::Sequence Apply(int id, int pointsChange, Operation operation);
    static void ApplyNow(int pointsChange, Operation operation);
    // Applies, in request order, the changes a process that stopped early left pending.
    void ApplyLeftovers();

    int balance_ = 0;
    int waiting_ = 0;
    int lastId_ = 0;  // of the last pending record; the next takes the one after, or wraps
};

}  // namespace corvain
