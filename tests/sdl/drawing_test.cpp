/*
 * Draws small scenes into an offscreen window and checks single pixels of the result. A test
 * builds objects under the canvas, calls Capture to render and read back the picture, then
 * compares Pixel at points worked out from PixelsOf, which gives an object's rectangle in window
 * pixels. Input events take effect in Frame, so tests that need them run Frame before Capture. The
 * later picture tests also count rescales and log lines, since caching and error reports don't
 * show in the pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "sdl/offscreen_window.hpp"

namespace sdl_test {
namespace {

using engine::RectTransform;

// Three different channel values, so red, green and blue swapped on the way to the screen would
// show.
constexpr engine::Color kSwatch{200, 40, 60, 255};

class Drawing : public OffscreenWindow {};

// The swatch sits in the canvas's top-left quarter, so a wrong y flip or scale misses it.
TEST_F(Drawing, ImageFillsItsRectangleAndBarsTakeTheLetterboxColourAtEverySize) {
    constexpr engine::Color kLetterbox{30, 36, 48, 255};
    backend_->Renderer().SetLetterbox(kLetterbox);
    // Anchored to the top-left corner with y pointing up; the offset places the centre. The swatch
    // therefore spans 100 to 500 from the left and 250 to 550 from the top, in canvas units.
    engine::Object* swatch =
        &Panel(canvas_, "swatch", RectTransform::Box({0, 1}, {300, -400}, {400, 300}), kSwatch)->GetObject();
    struct Size {
        int width, height;
    };
    for (Size size : {Size{540, 960}, Size{800, 600}, Size{600, 1400}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Resize(size.width, size.height);
        Capture();
        ASSERT_EQ(width_, size.width);
        ASSERT_EQ(height_, size.height);

        // Taken anew after each resize, because the scale and the bars' widths change with the
        // window.
        SDL_Rect r = PixelsOf(*swatch);
        float scale = world_.CanvasScale();
        // Edges land on whole pixels, so the width may be off by about one.
        EXPECT_NEAR(r.w, 400 * scale, 1.5);
        EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h / 2), RgbOf(kSwatch));
        // Samples sit two or three pixels to either side of an edge, so rounding can't move them
        // across it.
        EXPECT_EQ(Pixel(r.x + 2, r.y + 2), RgbOf(kSwatch));
        EXPECT_EQ(Pixel(r.x + r.w - 3, r.y + r.h - 3), RgbOf(kSwatch));
        EXPECT_EQ(Pixel(r.x - 3, r.y + r.h / 2), RgbOf(kBackdrop));
        EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h + 2), RgbOf(kBackdrop));

        SDL_Rect canvas = PixelsOf(*canvas_);
        EXPECT_EQ(Pixel(canvas.x + 1, canvas.y + 1), RgbOf(kBackdrop));
        // Bars exist only where the window's shape differs from the canvas's: at the sides for
        // 800x600, above and below for 600x1400. Without this check the sample could lie at a
        // negative coordinate.
        if (canvas.x >= 2) {
            EXPECT_EQ(Pixel(canvas.x - 2, height_ / 2), RgbOf(kLetterbox));
            EXPECT_EQ(Pixel(width_ - 1, height_ / 2), RgbOf(kLetterbox));
        }
        if (canvas.y >= 2) {
            EXPECT_EQ(Pixel(width_ / 2, canvas.y - 2), RgbOf(kLetterbox));
            EXPECT_EQ(Pixel(width_ / 2, height_ - 1), RgbOf(kLetterbox));
        }
    }
}

// The first window: the whole portrait canvas in view on any display, never taller than 90 %.
TEST(FirstWindow, FitsTheDisplayAtNineBySixteen) {
    struct Case {
        int usableWidth, usableHeight, width, height;
    };
    // The first three are bound by height: 90 % of 1040 is 936, and 936 * 9 / 16 = 526.5 is cut to
    // 526. The last is bound by width: 90 % of 800 is 720, which gives a height of 1280.
    for (Case c : {Case{1920, 1040, 526, 936}, Case{2560, 1400, 708, 1260}, Case{1366, 728, 368, 655},
                   Case{800, 2400, 720, 1280}}) {
        SCOPED_TRACE(std::to_string(c.usableWidth) + "x" + std::to_string(c.usableHeight));
        engine::sdl::WindowSize size = engine::sdl::FitToDisplay(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        EXPECT_LE(size.height, c.usableHeight * 9 / 10);
        EXPECT_LE(size.width, c.usableWidth * 9 / 10);
    }
}

TEST_F(Drawing, SiblingOrderIsDrawingOrderAndHiddenObjectsAreSkipped) {
    RectTransform box = RectTransform::Box({0.5f, 0.5f}, {0, 0}, {300, 300});
    Panel(canvas_, "under", box, {20, 160, 40, 255});
    engine::Image* over = Panel(canvas_, "over", box, {30, 60, 200, 255});
    // A child of the upper panel that covers it completely, so drawing it by mistake would hide
    // the colour tested below.
    engine::Image* hidden = Panel(&over->GetObject(), "hidden", RectTransform::Stretch(), {250, 250, 0, 255});
    hidden->GetObject().SetActive(false);
    Capture();
    SDL_Rect r = PixelsOf(over->GetObject());
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h / 2), RgbOf(over->color));

    // Index 0 is drawn first, so the green panel now lies on top.
    over->GetObject().SetSiblingIndex(0);
    Capture();
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h / 2), (Rgb{20, 160, 40}));
}

TEST_F(Drawing, RoundedCornersLeaveTheCornerUncovered) {
    engine::Image* card =
        Panel(canvas_, "card", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {600, 400}), kSwatch, /*radius=*/60);
    Capture();
    SDL_Rect r = PixelsOf(card->GetObject());
    // The rectangle's own corner pixels lie outside the curve, while the middles of its edges are
    // still covered.
    EXPECT_EQ(Pixel(r.x, r.y), RgbOf(kBackdrop));
    EXPECT_EQ(Pixel(r.x + r.w - 1, r.y + r.h - 1), RgbOf(kBackdrop));
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y), RgbOf(kSwatch));
    EXPECT_EQ(Pixel(r.x, r.y + r.h / 2), RgbOf(kSwatch));
    // On the diagonal a rounded corner cuts off about 0.29 of its radius from each side. At half
    // scale the radius is 30 pixels and the cut about 9, so 15 is covered.
    EXPECT_EQ(Pixel(r.x + 15, r.y + 15), RgbOf(kSwatch));  // inside the curve
}

TEST_F(Drawing, TranslucentImageBlendsOverWhatIsBelow) {
    Panel(canvas_, "shade", RectTransform::Stretch(), {0, 0, 0, 128});
    Capture();
    Rgb p = Pixel(width_ / 2, height_ / 2);
    // Black at alpha 128 of 255 leaves about half of the backdrop; the tolerance takes up
    // rounding.
    EXPECT_NEAR(p.r, kBackdrop.r / 2, 2);
    EXPECT_NEAR(p.b, kBackdrop.b / 2, 2);
}

TEST_F(Drawing, ScrollViewClipsItsContentToItsRectangle) {
    engine::Object* view = world_.CreateObject("view", canvas_);
    view->layout = RectTransform::Box({0.5f, 0.5f}, {0, 0}, {600, 400});
    auto* scroll = view->AddComponent<engine::ScrollView>();
    // Hangs from the view's top, 800 units longer than the view.
    engine::Image* content =
        Panel(view, "content", RectTransform::Box({0.5f, 1}, {0, -600}, {600, 1200}), kSwatch);
    scroll->content = &content->GetObject();
    Capture();
    SDL_Rect r = PixelsOf(*view);
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + 3), RgbOf(kSwatch));
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h - 3), RgbOf(kSwatch));
    // The content reaches below this point, so the backdrop shows here only if the view clips.
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h + 5), RgbOf(kBackdrop));
}

// Ink of a dark label on a light card: where it lands shows the alignment.
TEST_F(Drawing, LabelTextLandsWhereItsAlignmentSays) {
    engine::Image* card =
        Panel(canvas_, "card", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {900, 600}), engine::Color::White());
    // Stretched over the card, so the card's rectangle is also the space the text is aligned in.
    engine::Label* label =
        Text(&card->GetObject(), "label", "Corvain", RectTransform::Stretch(), engine::Color::Black());
    label->fontSize = 80;
    struct Case {
        engine::TextAlign align;
        float x, y;  // where the ink sits across the card's free space, 0..1, y down
    };
    const Case cases[] = {{engine::TextAlign::TopLeft, 0.0f, 0.0f},
                          {engine::TextAlign::Center, 0.5f, 0.5f},
                          {engine::TextAlign::BottomRight, 1.0f, 1.0f},
                          {engine::TextAlign::Top, 0.5f, 0.0f}};
    SDL_Rect r = PixelsOf(card->GetObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        label->align = c.align;
        Capture();
        // Starts inside out, so the first dark pixel sets all four bounds, and a maximum still at
        // -1 means that none was found.
        int minX = width_, minY = height_, maxX = -1, maxY = -1;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (Pixel(x, y).r < 100) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        // Stops before the fractions below are taken from bounds that were never set.
        ASSERT_GE(maxX, 0) << "no text drawn";
        // How far across the free space the ink sits: 0 at the left (top) edge, 1 at the right (bottom).
        float cx = static_cast<float>(minX - r.x) / static_cast<float>(r.w - (maxX - minX));
        // Free space is the card's size less the ink's. With a card 450 wide and ink 150 wide, 300
        // are free: ink starting at 0 gives 0, at 150 gives 0.5, at 300 gives 1. Dividing by the
        // free space keeps the result independent of the font's exact letter sizes.
        float cy = static_cast<float>(minY - r.y) / static_cast<float>(r.h - (maxY - minY));
        EXPECT_NEAR(cx, c.x, 0.06);
        EXPECT_NEAR(cy, c.y, 0.12);  // line spacing above and below the letters
    }
}

TEST_F(Drawing, ButtonDarkensWhileHeldOnItAndDimsWhenNotInteractable) {
    engine::Image* face =
        Panel(canvas_, "button", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {400, 200}), kSwatch);
    auto* button = face->GetObject().AddComponent<engine::Button>();
    PastPressGuard();
    SDL_Rect r = PixelsOf(face->GetObject());
    int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    auto shade = [](engine::Color c, float f) {
        // Adding a half before the cast rounds to the nearest value; the cast alone would cut the
        // fraction off.
        return Rgb{static_cast<int>(c.r * f + 0.5f), static_cast<int>(c.g * f + 0.5f),
                   static_cast<int>(c.b * f + 0.5f)};
    };

    Capture();
    EXPECT_EQ(Pixel(cx, cy), RgbOf(kSwatch)) << "idle";

    MouseButton(true, cx, cy);
    Frame();
    Capture();
    Rgb held = Pixel(cx, cy);
    Rgb expected = shade(kSwatch, engine::sdl::SceneRenderer::kPressedShade);
    // One step of leeway for a renderer that rounds differently from the lambda above.
    EXPECT_NEAR(held.r, expected.r, 1);
    EXPECT_NEAR(held.g, expected.g, 1);

    MouseMove(r.x - 40, cy);  // held, but no longer over it
    Frame();
    Capture();
    EXPECT_EQ(Pixel(cx, cy), RgbOf(kSwatch)) << "held elsewhere";
    // Ends the press outside the button, so the dimmed state below is measured without a held
    // pointer.
    MouseButton(false, r.x - 40, cy);
    Frame();

    button->interactable = false;
    // No Frame comes first: drawing has to read the flag directly.
    Capture();
    Rgb dim = Pixel(cx, cy);
    // Half face, half backdrop, as if the button were drawn at half opacity.
    EXPECT_NEAR(dim.r, (kSwatch.r + kBackdrop.r) / 2, 2);
    EXPECT_NEAR(dim.b, (kSwatch.b + kBackdrop.b) / 2, 2);
}

TEST_F(Drawing, ToggleShowsItsCheckmarkOnlyWhenOn) {
    engine::Object* toggleObject = world_.CreateObject("toggle", canvas_);
    toggleObject->layout = RectTransform::Box({0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    // The toggle is given no pointer to this panel, so it has to find its mark among its children.
    // The insets leave a square of 120 units that covers the centre sampled below.
    Panel(toggleObject, "Checkmark", RectTransform::Stretch(40, 40, 40, 40), kSwatch);
    SDL_Rect r = PixelsOf(*toggleObject);
    Capture();
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h / 2), RgbOf(kBackdrop));
    toggle->SetIsOn(true);
    Capture();
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h / 2), RgbOf(kSwatch));
}

TEST_F(Drawing, ScrollBarHandleFollowsTheValue) {
    engine::Object* barObject = world_.CreateObject("bar", canvas_);
    barObject->layout = RectTransform::Box({0.5f, 0.5f}, {0, 0}, {40, 1000});
    auto* bar = barObject->AddComponent<engine::ScrollBar>();
    // The handle takes a fifth of the bar, 200 of its 1000 units. At value 1 it covers 0 to 0.2
    // from the top and at 0 it covers 0.8 to 1, so 0.1 and 0.9 are the middles of the two end
    // positions.
    bar->size = 0.2f;
    SDL_Rect r = PixelsOf(*barObject);
    // The red channel alone tells the bright handle from the darker track.
    auto brightAt = [&](float fromTop) {
        return Pixel(r.x + r.w / 2, r.y + static_cast<int>(fromTop * r.h)).r > 150;
    };

    bar->SetValue(1);  // the top
    Capture();
    EXPECT_TRUE(brightAt(0.1f));
    EXPECT_FALSE(brightAt(0.9f));
    bar->SetValue(0);
    Capture();
    EXPECT_FALSE(brightAt(0.1f));
    EXPECT_TRUE(brightAt(0.9f));
}

}  // namespace
}  // namespace sdl_test

namespace {

// A picture is scaled once to the size it is drawn at; later frames of that size only copy it.
class PictureDrawing : public sdl_test::OffscreenWindow {};

TEST_F(PictureDrawing, IsDrawnInItsBoxAndScaledOncePerSize) {
    // Set before the first Capture, because picture paths are relative to this root.
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    engine::Image* picture =
        Panel(canvas_, "picture", engine::RectTransform::Box({0.5f, 0.5f}, {0, 0}, {940, 600}),
              {255, 255, 255, 255});
    picture->picture = "cases/pictures/case-201.png";
    auto& cache = backend_->Renderer().Pictures();
    Capture();
    int first = cache.Rescales();
    EXPECT_EQ(first, 1);
    SDL_Rect box = PixelsOf(picture->GetObject());
    // Not the plain white the image would fall back to without its picture.
    EXPECT_NE(Pixel(box.x + box.w / 2, box.y + 4), (sdl_test::Rgb{255, 255, 255}));
    Capture();
    Capture();
    // Two more frames at the same size must add nothing to the count.
    EXPECT_EQ(cache.Rescales(), first);
    // Half the size in both directions is a new size, so exactly one more scaling is due.
    picture->GetObject().layout.SetSizeDelta({470, 300});
    Capture();
    EXPECT_EQ(cache.Rescales(), first + 1);
}

TEST_F(PictureDrawing, AMissingPictureFallsBackToItsColourWithOneErrorLine) {
    engine::Image* picture = Panel(
        canvas_, "picture", engine::RectTransform::Box({0.5f, 0.5f}, {0, 0}, {400, 400}), {10, 200, 30, 255});
    picture->picture = "cases/pictures/no-such-picture.png";
    // Remembered so that lines logged before this point are not counted.
    std::size_t before = engine::Log::LineCount();
    Capture();
    // Drawn twice on purpose: an error logged on each draw would give two lines.
    Capture();
    SDL_Rect box = PixelsOf(picture->GetObject());
    EXPECT_EQ(Pixel(box.x + box.w / 2, box.y + box.h / 2), (sdl_test::Rgb{10, 200, 30}));
    int errors = 0;
    // The comparison adds 1 for an error line and 0 for another level.
    for (auto& line : engine::Log::LinesSince(before)) errors += line.level == engine::Log::Level::Error;
    EXPECT_EQ(errors, 1);
}

}  // namespace
