#pragma once

namespace corvain {

// Pays an earned reward through the one delayed path: the points header when one is up (it
// writes the "add points" line at once), else straight to the ledger, which applies it just the
// same a second later on a screen without a header.
void PayPoints(int points);

}  // namespace corvain
