/*
 * Feeds FixedStep lists of elapsed seconds and checks how many fixed frames each Advance asks for,
 * what is carried over, and what Reset clears.
 */
#include "engine/fixed_step.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FixedStep;

struct Presents {
    const char* what;
    std::vector<double> elapsed;  // real seconds before each present
    std::vector<int> steps;       // frames run at each
};

TEST(FixedStep, RunsTheWholeFramesThatHavePassedAndCarriesTheRest) {
    constexpr double f = FixedStep::kStep;
    // In the slow row 2.5 frames give 2 and carry 0.5, and the next 2.5 then make 3. A fresh
    // stepper for each row keeps remainders apart.
    const Presents table[] = {
        {"at the display rate", {f, f, f}, {1, 1, 1}},
        {"a fast display waits", {f / 2, f / 2, f / 3, f / 3, f / 3}, {0, 1, 0, 0, 1}},
        {"a slow display catches up", {2.5 * f, 2.5 * f}, {2, 3}},
        {"uneven", {0.010, 0.030, 0.001, 0.050}, {0, 2, 0, 3}},
        {"a stall runs the cap and drops the rest", {10.0, f}, {FixedStep::kMaxSteps, 1}},
        {"a clock stepping back adds nothing", {f, -1.0, f}, {1, 0, 1}},
    };
    for (const Presents& row : table) {
        FixedStep stepper;
        std::vector<int> steps;
        for (double e : row.elapsed) steps.push_back(stepper.Advance(e));
        EXPECT_EQ(steps, row.steps) << row.what;
    }
}

TEST(FixedStep, AnHourAtTheDisplayRateIsExactlySixtyFramesASecond) {
    FixedStep stepper;
    long frames = 0;
    // Any rounding drift over 216000 additions would cost or add a frame.
    for (int i = 0; i < 60 * 3600; ++i) frames += stepper.Advance(1.0 / 60.0);
    EXPECT_EQ(frames, 60L * 3600);
    // Leaves half a step pending so that Reset has something to clear.
    stepper.Advance(FixedStep::kStep / 2);
    stepper.Reset();
    EXPECT_EQ(stepper.Pending(), 0);
}

}  // namespace
