#pragma once
#include "engine/event.hpp"
#include "engine/static_state.hpp"

namespace engine {

// A static event of the game: StaticState::ResetAll cuts every subscription to it.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() {
        StaticState::Register([this] { this->Clear(); });
    }
};

}  // namespace engine
