#include <benchmark/benchmark.h>

#include "engine/input.hpp"
#include "engine/touch_tracker.hpp"

namespace {

// A frame in which N fingers go down (a script's N "touch down" lines), then lift: the cost
// grows with N, not with its square or cube.
void BM_FingersDownInOneFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Input input;
    for (auto _ : state) {
        engine::TouchTracker fingers;
        for (int s = 0; s < n; ++s)
            if (!fingers.Has(s)) fingers.Begin(s, {1, 1}, 1);
        fingers.Publish(input);
        for (int s = 0; s < n; ++s) fingers.End(s, {1, 1});
        fingers.AfterFrame();
        fingers.AfterFrame();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FingersDownInOneFrame)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
