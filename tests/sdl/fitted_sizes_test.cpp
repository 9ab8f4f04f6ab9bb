#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/window_frontend.hpp"
#include "engine/sdl/backend.hpp"
#include "scenes/ui_kit.hpp"
#include "support/screen_tour.hpp"

namespace corvain::testing {
namespace {

// Every screen of the tour drawn in a window, in every language.
class FittedSizes : public ScreenTour, public ::testing::WithParamInterface<ScreenTour::Language> {
protected:
    void SetUp() override {
        ScreenTour::SetUp();
        std::string error;
        // At the reference size, so a size is one pixel of the canvas.
        Options options;
        options.width = 1080;
        options.height = 1920;
        frontend = WindowFrontend::Open(*game, options, error);
        ASSERT_TRUE(frontend) << error;
    }
    void TearDown() override {
        frontend.reset();
        ScreenTour::TearDown();
    }
    std::unique_ptr<WindowFrontend> frontend;
};

// Best fit shrinks a text that does not fit its box: never below the smallest text size of the
// screens (their small print), and a label made smaller than that not below its own size. The ad
// network's texts keep the sizes of their own placements, and a case's own words the size its
// longest page fits at (the case files' limits decide that).
TEST_P(FittedSizes, NoLabelOfAnyScreenIsDrawnBelowTheSmallestTextSize) {
    engine::sdl::SceneRenderer& renderer = frontend->Backend().Renderer();
    Tour(GetParam(), [&](const std::string& stop) {
        for (const engine::Label* label : ShownLabels()) {
            const engine::Object& object = label->GetObject();
            if (!label->bestFit || InAnAd(object) || OfTheCase(label->text)) continue;
            const int floor =
                renderer.TextPixels(world(), object, std::min(label->maxSize, ui::Theme::kSmall));
            EXPECT_GE(renderer.DrawnTextPixels(world(), object), floor)
                << GetParam().code << ", " << stop << ": " << object.Name() << " \"" << label->text << "\"";
        }
    });
}
INSTANTIATE_TEST_SUITE_P(InEveryLanguage, FittedSizes, ::testing::ValuesIn(ScreenTour::Languages()),
                         [](const auto& row) { return std::string(row.param.code); });

}  // namespace
}  // namespace corvain::testing
