#include "engine/fixed_step.hpp"

#include <cmath>

namespace engine {

int FixedStep::Advance(double elapsed) {
    // A clock that stands still or steps back adds nothing.
    if (elapsed > 0 && std::isfinite(elapsed)) pending_ += elapsed;
    // Within a microsecond of a whole frame counts as one, so sums of 1/60 do not drift a frame.
    constexpr double kSlack = 1e-6;
    int steps = static_cast<int>(std::floor((pending_ + kSlack) / kStep));
    if (steps > kMaxSteps) {
        pending_ = 0;
        return kMaxSteps;
    }
    pending_ -= steps * kStep;
    if (pending_ < 0) pending_ = 0;
    return steps;
}

}  // namespace engine
