#pragma once
#include <functional>

namespace engine {

// The identifier to hand out after `last`: last + 1 when that is a positive int nobody holds;
// at the top of the range (or after a last that is not positive, as a damaged file may say) the
// lowest positive one `taken` does not hold, so no counter ever overflows. 0 when all are taken.
int NextId(int last, const std::function<bool(int)>& taken);

}  // namespace engine
