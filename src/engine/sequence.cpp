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

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.byFrames = false;
    p.clock = Clock::Game;
    p.due = p.world->GameTime() + seconds;
    p.suspendedFrame = p.world->FrameCount();
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.byFrames = false;
    p.clock = Clock::Real;
    p.due = p.world->RealTime() + seconds;
    p.suspendedFrame = p.world->FrameCount();
}

void WaitFrames::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.byFrames = true;
    p.suspendedFrame = p.world->FrameCount();
    p.dueFrame = p.suspendedFrame + (frames < 1 ? 1 : frames);
}

}  // namespace engine
