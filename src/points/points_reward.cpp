/*
 * Looks for the header on every call, so a reward is passed on whether or not one is up.
 */
#include "points/points_reward.hpp"

#include "points/header_script.hpp"
#include "points/points_ledger.hpp"

namespace corvain {

void PayPoints(int points) {
    if (HeaderScript* header = HeaderScript::instance.Get()) {
        header->AddPoints(points);
    } else {
        PointsLedger::Request(points, PointsLedger::Operation::Add);
    }
}

}  // namespace corvain
