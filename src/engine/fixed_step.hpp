#pragma once

namespace engine {

// Turns the real time between presented frames into whole frames of game time, so a window
// runs exactly the frames headless runs: time left over waits for the next present, and a
// stall (a dragged window, a breakpoint) runs at most kMaxSteps frames and drops the rest
// rather than spiralling.
class FixedStep {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxSteps = 6;

    // Real seconds since the previous present; returns how many frames to run before this one.
    int Advance(double elapsed);
    // Forgets the time waiting (after the background, where game time stands still).
    void Reset() { pending_ = 0; }
    double Pending() const { return pending_; }

private:
    double pending_ = 0;
};

}  // namespace engine
