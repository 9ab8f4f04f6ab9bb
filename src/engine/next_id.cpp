/*
 * Tries the number right after the last one, then searches upwards from 1, asking the caller about
 * each candidate.
 */
#include "engine/next_id.hpp"

#include <limits>

namespace engine {

int NextId(int last, const std::function<bool(int)>& taken) {
    constexpr int kMost = std::numeric_limits<int>::max();
    if (last >= 0 && last < kMost && !taken(last + 1)) return last + 1;
    for (int id = 1;; ++id) {
        if (!taken(id)) return id;
        // Tested before ++id, which would overflow at the top of the range.
        if (id == kMost) return 0;
    }
}

}  // namespace engine
