/*
 * Switches the tag of its object's LocalizedText according to whether the points balance is above
 * zero.
 */
#include "caseplay/wrong_answer_hint.hpp"

#include "engine/object.hpp"
#include "localisation/localized_text.hpp"
#include "points/points_ledger.hpp"

namespace corvain {

void WrongAnswerHint::Follow() {
    auto* line = GetObject().GetComponent<LocalizedText>();
    if (!line) return;
    const std::string& tag = PointsLedger::Balance() > 0 ? withPointsTag : noPointsTag;
    // Follow runs every visible frame, so an unchanged tag stops here.
    if (line->txtTag == tag) return;
    line->txtTag = tag;
    line->SetLocalizedText();
}

}  // namespace corvain
