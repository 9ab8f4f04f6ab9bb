#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/sdl/font_set.hpp"
#include "engine/sdl/text_cache.hpp"

namespace {

// Wrapping one unbroken word of N characters into a narrow box: the time grows with N, not
// with its square (see the reported complexity).
void BM_WrapOneLongWord(benchmark::State& state) {
    if (TTF_Init() != 0) return state.SkipWithError("no SDL_ttf");
    TTF_Font* font =
        TTF_OpenFont((std::string(engine::sdl::FontSet::kSystemFolder) + "NotoSans-Regular.ttf").c_str(), 30);
    if (!font) return state.SkipWithError("no Noto Sans");
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    std::string word;
    for (int i = 0; i < state.range(0); ++i) word += static_cast<char>('a' + i % 26);
    for (auto _ : state) benchmark::DoNotOptimize(engine::sdl::TextCache::Wrap(font, word, 400));
    state.SetComplexityN(state.range(0));
    TTF_CloseFont(font);
    TTF_Quit();
}
BENCHMARK(BM_WrapOneLongWord)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
