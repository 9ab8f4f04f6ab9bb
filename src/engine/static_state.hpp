#pragma once
#include <functional>

namespace engine {

// The registry of the game's static slots and values (registration slots, shared values,
// static events). Each registers itself when constructed; ResetAll puts every one back to its
// starting state, so one run (a test) never sees what the one before it left behind.
class StaticState {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
