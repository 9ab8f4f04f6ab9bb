#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/resources.hpp"
#include "engine/sdl/picture_cache.hpp"
#include "engine/sdl/text_cache.hpp"
#include "sdl/offscreen_window.hpp"

namespace sdl_test {
namespace {

using engine::RectTransform;

const std::string kStory =
    "The Thornbury village fair was in full swing when the prize envelope for the best pie vanished from the "
    "judges' tent. The head judge saw it on the table at ten past two.";

// The software renderer keeps its pixels, so a frame draws only where it differs from the last;
// a renderer that loses them at every present (GL) draws into a texture that keeps them instead.
class PartialRedraw : public OffscreenWindow, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        OffscreenWindow::SetUp();
        if (GetParam()) backend_->Renderer().KeepInTarget();
        card_ = Panel(canvas_, "card", RectTransform::Box({0.5f, 0.5f}, {0, 200}, {900, 900}),
                      {246, 240, 228, 255}, 28);
        story_ =
            Text(&card_->GetObject(), "story", "", RectTransform::Stretch(30, 30, 30, 30), {34, 30, 28, 255});
        story_->bestFit = true;
        story_->maxSize = 60;
        story_->fitText = kStory;
        story_->align = engine::TextAlign::TopLeft;
        badge_ = Panel(canvas_, "badge", RectTransform::Box({0.5f, 0}, {-200, 300}, {300, 120}),
                       {224, 165, 38, 255}, 40);
        Text(&badge_->GetObject(), "label", "Next", RectTransform::Stretch(), {34, 30, 28, 255});
        veil_ = Panel(canvas_, "veil", RectTransform::Box({0.5f, 0.5f}, {0, 300}, {500, 300}), {0, 0, 0, 90});
        veil_->GetObject().SetActive(false);
    }
    const engine::sdl::DrawList& Drawing() { return backend_->Renderer().Drawing(); }
    // What the window shows now, and what a full redraw of the same state shows.
    void ExpectSameAsAFullRedraw(const std::string& step) {
        Capture();
        std::vector<std::uint32_t> partial = pixels_;
        backend_->Renderer().Invalidate();
        Capture();
        ASSERT_EQ(partial.size(), pixels_.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < partial.size(); ++i) differing += partial[i] != pixels_[i];
        EXPECT_EQ(differing, 0u) << step;
    }

    engine::Image* card_ = nullptr;
    engine::Label* story_ = nullptr;
    engine::Image* badge_ = nullptr;
    engine::Image* veil_ = nullptr;
};

TEST_P(PartialRedraw, AFrameThatChangesNothingDrawsNothing) {
    Frame();
    EXPECT_FALSE(Drawing().Cleared()) << "the opaque backdrop covers the window: no clear under it";
    const std::int64_t drawn = Drawing().Drawn();
    Frame();
    Frame();
    EXPECT_EQ(Drawing().Drawn(), drawn);
    EXPECT_FALSE(backend_->Presented()) << "an unchanged frame is not presented";
    badge_->color = {200, 60, 40, 255};
    Frame();
    EXPECT_EQ(Drawing().Drawn(), drawn + 1);
    EXPECT_TRUE(backend_->Presented());
    backdrop_->GetObject().SetActive(false);
    Frame();
    EXPECT_TRUE(Drawing().Cleared()) << "nothing covers the window any more";
}

// Every kind of change, drawn only where it happened, leaves the pixels a full redraw would.
TEST_P(PartialRedraw, WhatIsDrawnAgainMatchesAFullRedraw) {
    std::vector<engine::Image*> chips;
    auto Chip = [](int i, float shift) {
        return RectTransform::Box({0, 1}, {80.0f + 110.0f * (i % 8) + shift, -300.0f - 130.0f * (i / 8)},
                                  {70, 70});
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"first frame", [] {}},
        {"typing into the first line", [&] { story_->text = kStory.substr(0, 12); }},
        {"typing onto a new line", [&] { story_->text = kStory.substr(0, 90); }},
        {"typing on", [&] { story_->text = kStory.substr(0, 91); }},
        {"the whole story", [&] { story_->text = kStory; }},
        {"two places at once",
         [&] {
             story_->text = kStory.substr(0, 120);
             badge_->color = {120, 180, 90, 255};
         }},
        {"a shorter story again", [&] { story_->text = kStory.substr(0, 40); }},
        {"a button moves",
         [&] {
             badge_->GetObject().layout = RectTransform::Box({0.5f, 0}, {150, 420}, {300, 120});
         }},
        {"a translucent veil over the text", [&] { veil_->GetObject().SetActive(true); }},
        {"the veil fades", [&] { veil_->color.a = 30; }},
        {"the card goes", [&] { card_->GetObject().SetActive(false); }},
        // More separate parts than are worth sorting out, as when a list of tiles scrolls.
        {"forty chips appear",
         [&] {
             for (int i = 0; i < 40; ++i)
                 chips.push_back(Panel(canvas_, "chip", Chip(i, 0), {40, 90, 160, 255}, 6));
         }},
        {"the forty chips move",
         [&] {
             for (int i = 0; i < 40; ++i) chips[i]->GetObject().layout = Chip(i, 37);
         }},
    };
    for (const auto& [name, change] : steps) {
        change();
        Frame();
        ExpectSameAsAFullRedraw(name);
    }
}

// A label typed letter by letter keeps one texture, and shows what it would if drawn afresh.
TEST_P(PartialRedraw, ATypedLabelKeepsOneTextureThatLooksDrawnAfresh) {
    auto& text = backend_->Renderer().Text();
    Frame();
    story_->text = kStory.substr(0, 1);
    Frame();
    const std::size_t textures = text.CachedTextures();
    const std::size_t bytes = text.CachedBytes();
    const std::int64_t renders = text.Renders();
    for (std::size_t shown = 2; shown <= kStory.size(); ++shown) {
        story_->text = kStory.substr(0, shown);
        Frame();
        ASSERT_EQ(text.CachedTextures(), textures) << shown;
        ASSERT_EQ(text.CachedBytes(), bytes) << shown;
    }
    EXPECT_EQ(text.Renders(), renders + static_cast<std::int64_t>(kStory.size()) - 1);
    Capture();
    const std::vector<std::uint32_t> typed = pixels_;

    // The same text on a label of its own, drawn once.
    story_->GetObject().SetActive(false);
    engine::Label* fresh =
        Text(&card_->GetObject(), "fresh", kStory, RectTransform::Stretch(30, 30, 30, 30), story_->color);
    fresh->bestFit = story_->bestFit;
    fresh->maxSize = story_->maxSize;
    fresh->fitText = story_->fitText;
    fresh->align = story_->align;
    Capture();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) differing += typed[i] != pixels_[i];
    EXPECT_EQ(differing, 0u);
}

// Frames with nothing to draw size the labels not shown yet, so showing one only renders it.
TEST_P(PartialRedraw, IdleFramesSizeTheTextOfHiddenPagesAhead) {
    engine::Object* page = world_.CreateObject("page-2", canvas_);
    page->layout = RectTransform::Stretch();
    page->SetActive(false);
    engine::Label* hidden =
        Text(page, "text", "", RectTransform::Box({0.5f, 0.5f}, {0, -300}, {900, 600}), {34, 30, 28, 255});
    hidden->bestFit = true;
    hidden->maxSize = 60;
    hidden->fitText = kStory;
    auto& text = backend_->Renderer().Text();
    Frame();
    const std::int64_t before = text.FitSearches();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_GT(text.FitSearches(), before) << "the hidden story was sized while nothing changed";
    const std::int64_t sized = text.FitSearches();
    const std::int64_t renders = text.Renders();
    page->SetActive(true);
    hidden->text = kStory.substr(0, 1);
    Frame();
    EXPECT_EQ(text.FitSearches(), sized) << "showing it needed no search";
    EXPECT_EQ(text.Renders(), renders + 1);
}

// A see-through fill shows the colour under it blended by its alpha, large (drawn as bands of its
// colour) or small (filled), over the whole of its box.
TEST_P(PartialRedraw, SeeThroughFillsBlendByTheirAlpha) {
    constexpr engine::Color kVeil{250, 200, 20, 90};
    card_->GetObject().SetActive(false);
    badge_->GetObject().SetActive(false);
    const engine::Image* veils[] = {
        Panel(canvas_, "large", RectTransform::Box({0.5f, 0.5f}, {0, 200}, {1080, 700}), kVeil),
        Panel(canvas_, "small", RectTransform::Box({0.5f, 0.5f}, {0, -400}, {60, 60}), kVeil)};
    Capture();
    auto blend = [&](int over, int under) { return (over * kVeil.a + under * (255 - kVeil.a)) / 255; };
    const Rgb want{blend(kVeil.r, kBackdrop.r), blend(kVeil.g, kBackdrop.g), blend(kVeil.b, kBackdrop.b)};
    for (const engine::Image* veil : veils) {
        const SDL_Rect box = PixelsOf(veil->GetObject());
        for (auto [x, y] : {std::pair{box.x + 1, box.y + 1}, std::pair{box.x + box.w / 2, box.y + box.h / 2},
                            std::pair{box.x + box.w - 2, box.y + box.h - 2}}) {
            const Rgb got = Pixel(x, y);
            SCOPED_TRACE(veil->GetObject().Name() + " at " + std::to_string(x) + "," + std::to_string(y));
            EXPECT_NEAR(got.r, want.r, 2);
            EXPECT_NEAR(got.g, want.g, 2);
            EXPECT_NEAR(got.b, want.b, 2);
        }
        EXPECT_EQ(Pixel(box.x + box.w / 2, box.y + box.h + 2), RgbOf(kBackdrop)) << "nothing below the box";
    }
}

// What an opaque panel hides is left undrawn, and only that: under a see-through veil the panel
// shows, the part of a card that sticks out from under it shows, and so does everything after it.
TEST_P(PartialRedraw, AnOpaquePanelHidesOnlyWhatIsUnderIt) {
    constexpr engine::Color kHiddenCard{200, 30, 30, 255}, kPanel{30, 60, 200, 255}, kVeil{0, 0, 0, 90};
    card_->GetObject().SetActive(false);
    badge_->GetObject().SetActive(false);
    const engine::Image* under =
        Panel(canvas_, "under", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {600, 600}), kHiddenCard);
    const engine::Image* sticking =
        Panel(canvas_, "sticking", RectTransform::Box({0.5f, 0.5f}, {0, 500}, {300, 400}), kHiddenCard);
    const engine::Image* panel =
        Panel(canvas_, "panel", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {900, 1000}), kPanel);
    Panel(canvas_, "veil", RectTransform::Stretch(), kVeil);
    Capture();
    auto veiled = [&](engine::Color c) {
        auto blend = [&](int v) { return v * (255 - kVeil.a) / 255; };
        return Rgb{blend(c.r), blend(c.g), blend(c.b)};
    };
    auto near = [](Rgb a, Rgb b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    const SDL_Rect u = PixelsOf(under->GetObject()), s = PixelsOf(sticking->GetObject()),
                   p = PixelsOf(panel->GetObject());
    EXPECT_PRED2(near, Pixel(u.x + u.w / 2, u.y + u.h / 2), veiled(kPanel)) << "the panel is on top";
    EXPECT_PRED2(near, Pixel(s.x + s.w / 2, s.y + 4), veiled(kHiddenCard)) << "the part above the panel";
    EXPECT_PRED2(near, Pixel(s.x + s.w / 2, p.y + 4), veiled(kPanel));
    EXPECT_PRED2(near, Pixel(4, 4), veiled(kBackdrop));
    ExpectSameAsAFullRedraw("after a full draw");
}

// A new screen comes up whole in the frame it starts in when its text is sized and rendered within
// the frame's budget; when it is not (a slower machine, a screen of much text), the old picture
// stays until it is, a few frames at most, and what comes up is the same whole screen.
TEST_P(PartialRedraw, ANewScreenComesUpInTheFrameItStartsInWhenItsWorkFits) {
    for (const bool fits : {true, false}) {
        SCOPED_TRACE(fits ? "within the budget" : "past the budget");
        // Past it: no work at all fits in a frame, so the renderer waits as long as it ever does.
        backend_->Renderer().SetPrepareBudget(fits ? 1.0 : 1e-9);
        constexpr engine::Color kOld{200, 40, 40, 255}, kNew{40, 160, 60, 255};
        auto screen = [this](engine::Color colour, int stories) {
            return [this, colour, stories](engine::World& world) {
                engine::Object* canvas = world.CreateObject("Canvas");
                canvas->layout = RectTransform::Stretch();
                canvas->AddComponent<engine::Canvas>();
                Panel(canvas, "backdrop", RectTransform::Stretch(), colour);
                for (int i = 0; i < stories; ++i) {
                    // Pages that share one size, each a different length, as a case's story has.
                    std::string pages;
                    for (int page = 0; page < 3; ++page)
                        pages += (page ? std::string(1, engine::Label::kFitSeparator) : "") +
                                 kStory.substr(0, 60 + 20 * ((i + page) % 5));
                    engine::Label* story =
                        Text(canvas, "story", pages.substr(0, 40),
                             RectTransform::Box({0.5f, 1}, {0, -80.0f - 110.0f * i},
                                                {700.0f + 20.0f * static_cast<float>(i), 100}),
                             {250, 250, 250, 255});
                    story->bestFit = true;
                    story->maxSize = 60;
                    story->fitText = pages;
                }
            };
        };
        world_.RegisterScene("Old", screen(kOld, 0));
        world_.RegisterScene("New", screen(kNew, 3));
        world_.LoadSceneNow("Old");
        Frame();
        Frame();
        auto shown = [this] {
            std::vector<std::uint32_t> pixels;
            int w = 0, h = 0;
            EXPECT_TRUE(backend_->GetWindow().ReadPixels(pixels, w, h));
            const std::uint32_t p = pixels.at(5 * static_cast<std::size_t>(w) + 5);
            return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                       static_cast<int>(p & 0xFF)};
        };
        ASSERT_EQ(shown(), RgbOf(kOld));
        world_.LoadScene("New");
        auto& text = backend_->Renderer().Text();
        const std::int64_t renders = text.Renders();
        int framesBehind = 0;
        for (int frame = 0; frame < 120 && shown() != RgbOf(kNew); ++frame) {
            Frame();
            if (shown() != RgbOf(kNew)) ++framesBehind;
        }
        ASSERT_EQ(shown(), RgbOf(kNew)) << "the new screen never came up";
        EXPECT_GT(text.Renders(), renders) << "the new screen's text was rendered before it came up";
        // Behind: the frame it loads in (its components start in the next), and past the budget the
        // frames the renderer waits for its text.
        if (fits)
            EXPECT_EQ(framesBehind, 1);
        else
            EXPECT_EQ(framesBehind, engine::sdl::SceneRenderer::kMostHeldFrames);
        ExpectSameAsAFullRedraw("the new screen");
        world_.LoadSceneNow("Old");
        Frame();
        Frame();
    }
}

// A hidden panel whose text is already set (a case's answer) is rendered on idle frames too, and
// kept however long it stays hidden, so the frame that shows it only draws.
TEST_P(PartialRedraw, IdleFramesRenderTheTextOfHiddenPanelsAhead) {
    engine::Object* panel = world_.CreateObject("finished", canvas_);
    panel->layout = RectTransform::Stretch();
    panel->SetActive(false);
    engine::Label* answer = Text(panel, "answer", kStory,
                                 RectTransform::Box({0.5f, 0.5f}, {0, -300}, {900, 600}), {34, 30, 28, 255});
    answer->bestFit = true;
    answer->maxSize = 60;
    auto& text = backend_->Renderer().Text();
    // Longer than text that is not drawn is kept: the answer may wait that long to be shown.
    for (int i = 0; i < 600; ++i) Frame();
    const std::int64_t searches = text.FitSearches(), renders = text.Renders();
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(text.FitSearches(), searches);
    EXPECT_EQ(text.Renders(), renders) << "showing the panel rendered its text";
    ExpectSameAsAFullRedraw("the panel shown");
}

// A screen of many labels not shown yet (a long list) has as many sized in an idle frame as its
// budget allows, not one a frame, and then the renderer rests, so an idle window may sleep.
TEST_P(PartialRedraw, IdleFramesSizeManyLabelsAheadInAFewFramesThenRest) {
    engine::Object* list = world_.CreateObject("list", canvas_);
    list->layout = RectTransform::Stretch();
    list->SetActive(false);
    for (int i = 0; i < 300; ++i) {
        engine::Label* tile = Text(list, "tile", "Case " + std::to_string(201 + i),
                                   RectTransform::Box({0.5f, 0.5f}, {0, 0}, {300, 120}), {34, 30, 28, 255});
        tile->bestFit = true;
        tile->maxSize = 60;
    }
    auto& renderer = backend_->Renderer();
    // Time enough for all of them, however slow the machine: they come in one go.
    renderer.SetPrefitBudget(10.0);
    int frames = 0;
    while (renderer.Busy() && frames < 300) {
        Frame();
        ++frames;
    }
    EXPECT_LE(frames, 3) << "sized one label a frame, or a few";
    for (int i = 0; i < 120; ++i) {
        Frame();
        EXPECT_FALSE(renderer.Busy()) << "looked for labels again with nothing changed, frame " << i;
    }
    const std::int64_t searches = renderer.Text().FitSearches();
    list->SetActive(true);
    Frame();
    EXPECT_EQ(renderer.Text().FitSearches(), searches) << "showing the list sized its labels";
}

// Pictures keep only their drawn size, within a small budget, however many come and go.
TEST_P(PartialRedraw, PicturesStayWithinTheirBudget) {
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    engine::Image* picture =
        Panel(canvas_, "picture", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {940, 600}), {255, 255, 255, 255});
    auto& pictures = backend_->Renderer().Pictures();
    for (int n = 201; n <= 220; ++n) {
        picture->picture = "cases/pictures/case-" + std::to_string(n) + ".png";
        Capture();
        SDL_Rect box = PixelsOf(picture->GetObject());
        const std::size_t one = static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4;
        ASSERT_LE(pictures.CachedBytes(), engine::sdl::PictureCache::kBudgetBytes + one) << n;
        EXPECT_NE(Pixel(box.x + box.w / 2, box.y + 4), (Rgb{255, 255, 255})) << "drawn, not its plain colour";
        EXPECT_TRUE(pictures.Get(picture->picture, box.w, box.h).opaque)
            << "the shipped pictures have no alpha";
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, PartialRedraw, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& renderer) {
                             return renderer.param ? "InAKeptTarget" : "OnTheOutput";
                         });

}  // namespace
}  // namespace sdl_test
