/*
 * Collects reset callbacks as static objects are constructed and runs them in registration order.
 */
#include "engine/static_state.hpp"

#include <mutex>
#include <vector>

namespace engine {
namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::function<void()>> resets;
};
Registry& Get() {
    // Built on first use, so it exists whichever static object registers first.
    static Registry registry;
    return registry;
}
}  // namespace

void StaticState::Register(std::function<void()> reset) {
    Registry& r = Get();
    std::lock_guard lock(r.mutex);
    r.resets.push_back(std::move(reset));
}

void StaticState::ResetAll() {
    Registry& r = Get();
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard lock(r.mutex);
        // Copied so that callbacks run without the lock.
        resets = r.resets;
    }
    for (auto& reset : resets) reset();
}

}  // namespace engine
