#pragma once
#include <optional>

#include "engine/world.hpp"

namespace corvain {

// The one rule that opens the current case: "Episode" + (n - 200) for case n, the episode list
// once every case is finished, or the out-of-points warning and no load when the balance is
// empty. The places that run it differ only in what these fields say; the factories below are
// those places.
struct CaseOpening {
    enum class Gate {
        StoredPoints,  // the stored "points" (absent: 3)
        Balance,       // the ledger's balance, as the points header shows it
        None,          // no balance check
    };
    Gate gate = Gate::StoredPoints;
    // False: the every-case-finished check comes first, so the list opens even at no balance.
    bool gateFirst = true;
    // The case to open; empty: the stored "Current Level".
    std::optional<int> caseNumber;
    int currentDefault = 0;  // "Current Level" when absent
    int totalDefault = 0;    // "Number of levels" when absent

    static CaseOpening Boot(int startLevel, int totalLevels);
    static CaseOpening PlayButton();                // main menu
    static CaseOpening NextCase(int finishedCase);  // the case screen's next-case step
    static CaseOpening FinishedPanel();             // the stand-alone finished panel
    static CaseOpening RatePrompt();                // the rating prompt's continue play
    static CaseOpening RateBack();                  // the rating prompt's back control

    // Returns false when it stayed with the warning.
    bool Run(engine::World& world) const;
};

}  // namespace corvain
