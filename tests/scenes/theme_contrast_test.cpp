/*
 * Checks that the theme's text colours stand out enough from the faces behind them, with a
 * contrast ratio of at least 4.5. Colours go from channel values to luminance to a ratio, and held
 * buttons are shaded first as the renderer would do it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/sdl/scene_renderer.hpp"
#include "scenes/ui_kit.hpp"

namespace corvain::testing {
namespace {

using ui::Theme;

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Channel(std::uint8_t v) {
    // Dark values take the linear branch and the rest the power curve: 10 / 255 is about 0.0392
    // and stays linear, while 11 / 255 is about 0.0431 and does not.
    double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored, so the result
// holds for opaque colours only.
double Luminance(engine::Color c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
// The order of the arguments doesn't matter. Black on white gives 1.05 / 0.05 = 21, and equal
// colours give 1.
double Contrast(engine::Color a, engine::Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A held button is drawn with its face shaded; its text is not.
engine::Color Held(engine::Color face) {
    auto shade = [](std::uint8_t v) {
        // Uses the renderer's own factor, so a change to the pressed look is tested here too.
        return static_cast<std::uint8_t>(std::lround(v * engine::sdl::SceneRenderer::kPressedShade));
    };
    return {shade(face.r), shade(face.g), shade(face.b), face.a};
}

TEST(ThemeContrast, EveryTextReadsAtFourAndAHalfToOneInEveryState) {
    const OptionColours& o = Theme::kOptionColours;
    struct Pair {
        std::string what;
        engine::Color face, text;
    };
    // The table is kept by hand: a new pairing of text and face is checked only once it has a row
    // here.
    const Pair pairs[] = {
        {"option", o.normal.face, o.normal.text},
        {"option held", Held(o.normal.face), o.normal.text},
        {"option locked", o.disabled.face, o.disabled.text},
        {"option right", o.right.face, o.right.text},
        {"option wrong", o.wrong.face, o.wrong.text},
        {"accent button", Theme::kAccent, Theme::kInk},
        {"accent button held", Held(Theme::kAccent), Theme::kInk},
        {"button", Theme::kButton, Theme::kLight},
        {"button held", Held(Theme::kButton), Theme::kLight},
        {"story", Theme::kPaper, Theme::kInk},
        {"the story's tap hint", Theme::kPaper, Theme::kInkSoft},
        {"text on the backdrop", Theme::kBackdrop, Theme::kLight},
        {"muted text on the backdrop", Theme::kBackdrop, Theme::kMuted},
        {"text on the bars", Theme::kBar, Theme::kLight},
        {"points gained, on the header", Theme::kBar, Theme::kGain},
        {"points lost, on the header", Theme::kBar, Theme::kLoss},
        {"points gained, under the header", Theme::kScenery, Theme::kGain},
        {"points lost, under the header", Theme::kScenery, Theme::kLoss},
        {"the wrong-answer hint", Theme::kBackdrop, Theme::kLight},
        {"an open case's number", Theme::kButton, Theme::kLight},
        {"a locked case's number", Theme::kScenery, Theme::kLight},
        {"a locked case's caption", Theme::kScenery, Theme::kMuted},
        {"the current case's number and caption", Theme::kAccent, Theme::kInk},
        {"a solved case's mark", Theme::kTileSolved, Theme::kInk},
        {"an answer-shown case's mark", Theme::kTileRevealed, Theme::kInk},
    };
    for (const Pair& p : pairs) EXPECT_GE(Contrast(p.face, p.text), 4.5) << p.what;
}

// The option table and the single theme constants hold the same faces separately, so changing one
// without the other fails here.
TEST(ThemeContrast, TheCaseScreenMarksAnswersWithTheFacesTheLookKnows) {
    EXPECT_EQ(Theme::kOptionColours.right.face, Theme::kRight);
    EXPECT_EQ(Theme::kOptionColours.wrong.face, Theme::kWrong);
    EXPECT_EQ(Theme::kOptionColours.normal.face, Theme::kOption);
}

}  // namespace
}  // namespace corvain::testing
