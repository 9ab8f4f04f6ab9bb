#pragma once

namespace corvain {

enum class SolvedBy { OwnAnswer, Revealed };

// The progress a finished case writes, by the right answer or by showing it: its result
// ("Episode n result" 1 the first time it is answered right, 0 whenever it is revealed, with
// "Total Completed levels" counted each time the result is written), "Max Complete Level",
// "Level complete n", the next case's unlock and "Current Level" = n + 1.
void RecordSolvedCase(int n, SolvedBy by);

// "Total Completed levels" + 1.
void IncreaseNumberOfCompletedLevels();

}  // namespace corvain
