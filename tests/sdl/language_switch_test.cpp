#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/script_runner.hpp"
#include "engine/sdl/backend.hpp"
#include "support/window_game.hpp"

namespace corvain {
namespace {

// The main menu drawn in a window after the player switches its language on the menu itself,
// against the same menu opened afresh in that language.
class LanguageSwitch : public testing::WindowGame {
protected:
    void Play(const std::string& script) {
        ScriptRunner runner(*game, *frontend);
        ASSERT_EQ(runner.Run(script, "switch.txt"), 0) << script;
    }
    std::vector<std::uint32_t> Window() {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(frontend->Backend().Capture(pixels, width, height));
        return pixels;
    }
    int width = 0, height = 0;
};

struct Pair {
    const char* from;  // the language buttons' names
    const char* to;
    friend void PrintTo(const Pair& p, std::ostream* os) { *os << p.from << " to " << p.to; }
};

class EveryPairOfScripts : public LanguageSwitch, public ::testing::WithParamInterface<Pair> {};

// A face or a cached text kept from the language before would show as boxes (Hindi's face has no
// Bengali letters) or as the wrong words: the switched menu must be, pixel for pixel, the menu
// that opens in the new language.
TEST_P(EveryPairOfScripts, TheMenuSwitchedOnItselfIsDrawnAsAFreshMenuInTheNewLanguage) {
    const Pair& pair = GetParam();
    Play(std::string("wait 1\nframes 1\nwait 0.2\npress \"") + pair.from +
         "\"\nwait 0.4\nset Initialized int 1\nkey back\nframes 1\nwait 0.15\npress btnBack\nframes 2\n"
         "expect-scene MainMenu\nwait 0.5\npress btnLanguage\nframes 2\nwait 0.15\npress \"" +
         pair.to + "\"\nwait 0.5\nexpect-hidden languagePanel\n");
    const std::vector<std::uint32_t> switched = Window();
    Play(
        "wait 0.15\npress btnEpisodes\nwait 0.2\nexpect-scene LevelMenu\nwait 0.15\npress btnBack\nframes 2\n"
        "expect-scene MainMenu\nwait 0.5\n");
    const std::vector<std::uint32_t> fresh = Window();
    ASSERT_EQ(switched.size(), fresh.size());
    // From the top down to just above the cross-promotion card, which a pick leaves hidden and a
    // fresh menu shows.
    engine::Object* promo = world().Find("crossPromo");
    ASSERT_NE(promo, nullptr);
    const auto rows = static_cast<std::size_t>(world().CanvasToScreen(promo->WorldRect()).min.y) - 4;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < rows * static_cast<std::size_t>(width); ++i)
        differing += switched[i] != fresh[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << pair.from << " to " << pair.to;
}
INSTANTIATE_TEST_SUITE_P(
    LanguageSwitch, EveryPairOfScripts,
    ::testing::Values(Pair{"btn-English", "btn-Hindi"}, Pair{"btn-English", "btn-Bangla(বাংলা)"},
                      Pair{"btn-Hindi", "btn-English"}, Pair{"btn-Hindi", "btn-Bangla(বাংলা)"},
                      Pair{"btn-Bangla(বাংলা)", "btn-English"}, Pair{"btn-Bangla(বাংলা)", "btn-Hindi"}));

}  // namespace
}  // namespace corvain
