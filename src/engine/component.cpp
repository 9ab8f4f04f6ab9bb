/*
 * Hands a component's sequences to its world, passing the component along as owner so that
 * StopSequences can end them by it.
 */
#include "engine/component.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {

World& Component::GetWorld() const { return object_->GetWorld(); }

bool Component::Visible() const { return !destroyed_ && object_->Visible(); }

void Component::StartSequence(Sequence sequence) {
    GetWorld().StartSequence(*this, std::move(sequence), true);
}

namespace {
// Takes both arguments by value: the coroutine's frame keeps them through the wait, after Invoke
// has returned.
Sequence CallLater(double seconds, std::function<void()> call) {
    co_await WaitSeconds{seconds};
    call();
}
}  // namespace

void Component::Invoke(double seconds, std::function<void()> call) {
    GetWorld().StartSequence(*this, CallLater(seconds, std::move(call)), false);
}

void Component::StopSequences() { GetWorld().EndSequences(*this, false); }

}  // namespace engine
