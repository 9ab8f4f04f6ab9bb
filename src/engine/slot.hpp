#pragma once
#include "engine/ref.hpp"
#include "engine/static_state.hpp"

namespace engine {

// A static registration slot: a weak Ref that StaticState::ResetAll empties. Declare slots
// with it (static Slot<T> instance;) rather than a bare Ref, so no run inherits one.
template <class T>
class Slot : public Ref<T> {
public:
    Slot() {
        StaticState::Register([this] { this->Reset(); });
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    using Ref<T>::operator=;
};

}  // namespace engine
