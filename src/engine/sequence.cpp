/*
 * Each co_await of a wait stores a deadline in the coroutine's promise, in clock seconds or in
 * frames. World::Due reads it back once a frame and World::ResumeDue resumes the coroutine. The
 * promise's world must be set before the first resume, as World::StartSequence does.
 */
#include "engine/sequence.hpp"

#include <exception>
#include <string>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    // The game never throws past a frame: a failing sequence ends with an error line.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("timed sequence failed: ") + e.what());
    } catch (...) {
        Log::Error("timed sequence failed");
    }
}

namespace {
void WaitOn(Sequence::promise_type& p, Clock clock, double seconds) {
    // Due at 1.0 but resumed at 1.01, a chained wait of 0.5 is due at 1.5, not 1.51.
    bool chained = !p.byFrames && p.clock == clock && p.resumedFrame == p.world->FrameCount();
    double now = clock == Clock::Game ? p.world->GameTime() : p.world->RealTime();
    p.due = (chained ? p.due : now) + seconds;
    p.byFrames = false;
    p.clock = clock;
    p.suspendedFrame = p.world->FrameCount();
}
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    WaitOn(h.promise(), Clock::Game, seconds);
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const noexcept {
    WaitOn(h.promise(), Clock::Real, seconds);
}

void WaitFrames::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.byFrames = true;
    p.suspendedFrame = p.world->FrameCount();
    // A count of zero or less still waits one frame.
    p.dueFrame = p.suspendedFrame + (frames < 1 ? 1 : frames);
}

}  // namespace engine
