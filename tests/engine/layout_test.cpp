/*
 * Checks where objects end up on the 1080 x 1920 canvas and on the screen, against numbers worked
 * out by hand. Tables of cases cover how a layout becomes a rectangle, where a prefab copy lands
 * under a new parent, how a change of height treats the pivot, and how the canvas is fitted into a
 * screen. Plain tests cover sibling order, draw layers and local positions. Canvas coordinates run
 * upwards from the bottom left and screen pixels downwards from the top left, so the same box has
 * its y values turned over between the two.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/lifecycle_probe.hpp"
#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::World;

// Compares the four edges with a small allowance, because scaling and fitting leave rounding
// errors that exact float equality would trip over.
MATCHER_P(RectNear, expected, "") {
    constexpr float kTolerance = 1e-3f;
    auto near = [](float a, float b) { return std::abs(a - b) <= kTolerance; };
    return near(arg.min.x, expected.min.x) && near(arg.min.y, expected.min.y) &&
           near(arg.max.x, expected.max.x) && near(arg.max.y, expected.max.y);
}

MATCHER_P(VecNear, expected, "") {
    return std::abs(arg.x - expected.x) <= 1e-3f && std::abs(arg.y - expected.y) <= 1e-3f;
}

// Works on its own copy, so a ready-made layout can be varied in place inside a table. The offsets
// are left alone; only scale and pivot are replaced.
RectTransform Scaled(RectTransform r, Vec2 scale, Vec2 pivot) {
    r.scale = scale;
    r.pivot = pivot;
    return r;
}

// Sets anchors and offsets directly. Stretch and Box fix the anchors to the whole parent or to one
// point, so spans over part of a parent are built here.
RectTransform Anchored(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    RectTransform r;
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.offsetMin = offsetMin;
    r.offsetMax = offsetMax;
    return r;
}

// Expected rectangles worked out by hand on the 1080 x 1920 canvas, y up from the bottom left.
struct LayoutCase {
    const char* name;
    // Left empty, the child is a root and is laid out against the whole canvas.
    std::optional<RectTransform> parent;
    RectTransform child;
    Rect expected;
};

class WorldRectOf : public ::testing::TestWithParam<LayoutCase> {};

// A rectangle is built from the parent's: the anchors pick points in it as fractions, the offsets
// are added to those, and the result is scaled about the pivot.
TEST_P(WorldRectOf, ResolvesAnchorsOffsetsPivotAndScale) {
    const LayoutCase& c = GetParam();
    World world;
    Object* parent = nullptr;
    if (c.parent) {
        parent = world.CreateObject("parent");
        parent->layout = *c.parent;
    }
    Object* child = world.CreateObject("child", parent);
    child->layout = c.child;
    EXPECT_THAT(child->WorldRect(), RectNear(c.expected));
}

// With partial anchors in a parent from (0, 0) to (400, 600), the anchors give (200, 0) to (400,
// 300), and offsets (10, 20) and (-30, -40) make that (210, 20) to (370, 260). Under a parent
// shrunk by half to (440, 860) - (640, 1060), a 100 wide child at its top right corner is 50 wide
// about (640, 1060), so x runs from 615 to 665.
INSTANTIATE_TEST_SUITE_P(
    Layout, WorldRectOf,
    ::testing::Values(
        LayoutCase{
            "DefaultBoxSitsAtTheCanvasCentre", std::nullopt, RectTransform{}, {{490, 910}, {590, 1010}}},
        LayoutCase{"StretchWithInsets",
                   std::nullopt,
                   RectTransform::Stretch(10, 20, 30, 40),
                   {{10, 20}, {1050, 1880}}},
        LayoutCase{"BoxFromTheTopLeftCorner",
                   std::nullopt,
                   RectTransform::Box({0, 1}, {100, -50}, {200, 100}),
                   {{0, 1820}, {200, 1920}}},
        LayoutCase{"PivotAloneDoesNotMoveTheRect",
                   std::nullopt,
                   Scaled(RectTransform::Box({0.5f, 0.5f}, {0, 0}, {100, 100}), {1, 1}, {0, 1}),
                   {{490, 910}, {590, 1010}}},
        LayoutCase{"ScaleGrowsAboutThePivot",
                   std::nullopt,
                   Scaled(RectTransform::Box({0.5f, 0.5f}, {0, 0}, {100, 100}), {2, 2}, {0, 0}),
                   {{490, 910}, {690, 1110}}},
        LayoutCase{"AnchorsSpanPartOfTheParent",
                   RectTransform::Box({0, 0}, {200, 300}, {400, 600}),
                   Anchored({0.5f, 0}, {1, 0.5f}, {0, 0}, {0, 0}),
                   {{200, 0}, {400, 300}}},
        LayoutCase{"OffsetsFromPartialAnchors",
                   RectTransform::Box({0, 0}, {200, 300}, {400, 600}),
                   Anchored({0.5f, 0}, {1, 0.5f}, {10, 20}, {-30, -40}),
                   {{210, 20}, {370, 260}}},
        LayoutCase{"ParentScaleCarriesToTheChild",
                   Scaled(RectTransform::Box({0.5f, 0.5f}, {0, 0}, {400, 400}), {0.5f, 0.5f}, {0.5f, 0.5f}),
                   RectTransform::Box({1, 1}, {0, 0}, {100, 100}),
                   {{615, 1035}, {665, 1085}}},
        LayoutCase{"ChildStretchedOverAScaledParent",
                   Scaled(RectTransform::Box({0.5f, 0.5f}, {0, 0}, {400, 400}), {0.5f, 0.5f}, {0.5f, 0.5f}),
                   RectTransform::Stretch(),
                   {{440, 860}, {640, 1060}}}),
    [](const auto& p) { return std::string(p.param.name); });

// The copy as built, a canvas root: a 100 x 50 box at the centre, (490, 935) - (590, 985).
RectTransform CentreCard(Vec2 pivot = {0.5f, 0.5f}) {
    // The scale is 1, so the pivot does not change where the card is built. The corner pivot cases
    // check that it does not disturb the placement either.
    return Scaled(RectTransform::Box({0.5f, 0.5f}, {0, 0}, {100, 50}), {1, 1}, pivot);
}

struct PlacementCase {
    const char* name;
    // The layout the prefab gives its root, before the copy gets its parent.
    RectTransform built;
    Vec2 parentScale;
    bool keepWorldPlacement;
    Rect expected;
    // The scale as seen on the canvas, with the parent's included, not the copy's own.
    Vec2 expectedScale;
};

class InstantiatePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(InstantiatePlacement, KeepsEitherTheWorldRectOrTheLocalLayout) {
    const PlacementCase& c = GetParam();
    World world;
    // Parent box: centre (300, 400), 200 x 200, scaled about its centre.
    Object* parent = world.CreateObject("parent");
    // At scale 1 the parent covers (200, 300) - (400, 500); at scale 2 it covers (100, 200) -
    // (500, 600).
    parent->layout = Scaled(RectTransform::Box({0, 0}, {300, 400}, {200, 200}), c.parentScale, {0.5f, 0.5f});
    // Already in the parent before the copy is made, so the test can see that the copy is added
    // after it.
    Object* sibling = world.CreateObject("sibling", parent);

    // The builder sets up the root and hangs a stretched child in it. That child has no size of
    // its own, so it shows whether the contents follow the root to its new place.
    engine::Prefab card{"card", [&c](Object& root) {
                            root.layout = c.built;
                            Object* inner = root.GetWorld().CreateObject("inner", &root);
                            inner->layout = RectTransform::Stretch();
                        }};
    // With the flag set the copy stays where it was built on the canvas and its layout is
    // recalculated; without it the layout is kept and now read against the parent.
    Object* copy = world.Instantiate(card, parent, c.keepWorldPlacement);

    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->SiblingIndex(), sibling->SiblingIndex() + 1);
    EXPECT_THAT(copy->WorldRect(), RectNear(c.expected));
    // Stretched without insets, the child must cover the same rectangle as the copy.
    EXPECT_THAT(copy->FindChild("inner")->WorldRect(), RectNear(c.expected));
    EXPECT_THAT(copy->WorldScale(), VecNear(c.expectedScale));
}

// The 100 x 50 card shows the difference. Keeping its layout under the doubled parent, it is
// centred on (300, 400) and twice as large, (200, 350) - (400, 450). Keeping its place it stays at
// (490, 935) - (590, 985), and its scale on the canvas stays 1, so its own scale has to make up
// for the parent's 2.
INSTANTIATE_TEST_SUITE_P(
    Layout, InstantiatePlacement,
    ::testing::Values(
        PlacementCase{"KeepWorld", CentreCard(), {1, 1}, true, {{490, 935}, {590, 985}}, {1, 1}},
        PlacementCase{"KeepLocal", CentreCard(), {1, 1}, false, {{250, 375}, {350, 425}}, {1, 1}},
        PlacementCase{
            "KeepWorldUnderScaledParent", CentreCard(), {2, 2}, true, {{490, 935}, {590, 985}}, {1, 1}},
        PlacementCase{
            "KeepLocalUnderScaledParent", CentreCard(), {2, 2}, false, {{200, 350}, {400, 450}}, {2, 2}},
        PlacementCase{
            "KeepWorldWithCornerPivot", CentreCard({0, 1}), {2, 2}, true, {{490, 935}, {590, 985}}, {1, 1}},
        PlacementCase{
            "KeepLocalWithCornerPivot", CentreCard({0, 1}), {2, 2}, false, {{200, 350}, {400, 450}}, {2, 2}},
        // Stretched anchors: the offsets must be rebuilt against the new parent's rectangle.
        PlacementCase{
            "KeepWorldStretched", RectTransform::Stretch(), {2, 2}, true, {{0, 0}, {1080, 1920}}, {1, 1}},
        PlacementCase{
            "KeepLocalStretched", RectTransform::Stretch(), {2, 2}, false, {{100, 200}, {500, 600}}, {2, 2}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Layout, InstantiateWithoutParentIsASceneRoot) {
    World world;
    engine::Prefab card{"card", [](Object& root) { root.layout = RectTransform::Stretch(); }};
    // With no parent there is nothing to convert against, so the flag for keeping the placement
    // makes no difference to this stretched root.
    Object* copy = world.Instantiate(card, nullptr, true);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(world.Roots().back(), copy);
    EXPECT_THAT(copy->WorldRect(), RectNear(Rect{{0, 0}, {1080, 1920}}));
}

// Lists the names in sibling order, which is also drawing order, so one comparison covers the
// whole arrangement.
std::vector<std::string> ChildNames(const Object& parent) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.Child(i)->Name());
    return names;
}

TEST(Layout, SiblingIndexReordersChildren) {
    World world;
    Object* list = world.CreateObject("list");
    Object* a = world.CreateObject("a", list);
    world.CreateObject("b", list);
    Object* c = world.CreateObject("c", list);
    Object* d = world.CreateObject("d", list);

    // The index is the place the object has after the move, and the others close up behind it: c
    // goes from 2 to 0, and a and b move back by one.
    c->SetSiblingIndex(0);
    EXPECT_THAT(ChildNames(*list), ::testing::ElementsAre("c", "a", "b", "d"));
    EXPECT_EQ(c->SiblingIndex(), 0u);
    a->SetAsLastSibling();
    EXPECT_THAT(ChildNames(*list), ::testing::ElementsAre("c", "b", "d", "a"));
    EXPECT_EQ(a->SiblingIndex(), 3u);
    d->SetSiblingIndex(99);  // past the end: last
    EXPECT_THAT(ChildNames(*list), ::testing::ElementsAre("c", "b", "a", "d"));
    // Moves forward from the last place, 3, to 1. Here b and a make room, and c in front of it is
    // not touched.
    d->SetSiblingIndex(1);
    EXPECT_THAT(ChildNames(*list), ::testing::ElementsAre("c", "d", "b", "a"));
    a->SetAsLastSibling();  // already last
    EXPECT_THAT(ChildNames(*list), ::testing::ElementsAre("c", "d", "b", "a"));
}

// A higher draw layer stays above lower siblings that arrive or move later; moves keep to a layer.
TEST(Layout, DrawLayersKeepSiblingsSortedAndMovesWithinALayer) {
    World world;
    Object* canvas = world.CreateObject("canvas");
    canvas->layout = engine::RectTransform::Stretch();
    Object* popup = world.CreateObject("popup", canvas);
    // Given its layer while it is the only child, so the order checked below comes from the later
    // arrivals being put in front of it.
    popup->SetDrawLayer(2);
    Object* screen = world.CreateObject("screen", canvas);
    screen->SetDrawLayer(1);
    // Left in the default layer, which sorts below 1, so it goes before both earlier siblings
    // although it was created after them.
    world.CreateObject("content", canvas);
    Object* late = world.CreateObject("late", nullptr);
    // An object that joins from outside is sorted in by its layer as well, behind content, which
    // has the same layer and was there first.
    late->SetParent(canvas, false);
    EXPECT_THAT(ChildNames(*canvas), ::testing::ElementsAre("content", "late", "screen", "popup"));

    // Both calls ask for a place beyond the object's own layer. They are held to the layer, where
    // late is already last and popup is alone, so nothing moves.
    late->SetAsLastSibling();
    popup->SetSiblingIndex(0);
    EXPECT_THAT(ChildNames(*canvas), ::testing::ElementsAre("content", "late", "screen", "popup"));
    late->SetSiblingIndex(0);
    EXPECT_THAT(ChildNames(*canvas), ::testing::ElementsAre("late", "content", "screen", "popup"));
    Object* second = world.CreateObject("secondPopup", canvas);
    // Now there are two in the top layer, and the move to last place that follows can change their
    // order without touching the layers below.
    second->SetDrawLayer(2);
    popup->SetAsLastSibling();
    EXPECT_THAT(ChildNames(*canvas),
                ::testing::ElementsAre("late", "content", "screen", "secondPopup", "popup"));

    // Drawn last, hit first: the popup takes a tap where it covers the later content.
    for (Object* o : {popup, world.Find("content")}) {
        // Both are stretched over the whole canvas, so the point tested lies in each and the order
        // alone decides.
        o->layout = engine::RectTransform::Stretch();
        o->AddComponent<engine::Button>();
    }
    world.StepFrame(1.0 / 60);
    EXPECT_EQ(world.HitTest({540, 960}), popup->GetComponent<engine::Button>());
}

TEST(Layout, SceneRootsReorderToo) {
    World world;
    Object* first = world.CreateObject("first");
    Object* second = world.CreateObject("second");
    // Roots have no parent to hold their order, so this shows that the world's own list is
    // reordered by the same call.
    first->SetAsLastSibling();
    EXPECT_EQ(world.Roots().front(), second);
    EXPECT_EQ(world.Roots().back(), first);
}

TEST(Layout, LocalPositionIsThePivotInTheParentsSpace) {
    World world;
    // Parent (0, 0) - (400, 600); its own space has the origin at its centre.
    Object* parent = world.CreateObject("parent");
    // The centre, and so the origin for local positions, is at (200, 300).
    parent->layout = RectTransform::Box({0, 0}, {200, 300}, {400, 600});
    Object* child = world.CreateObject("child", parent);
    child->layout = RectTransform::Box({0, 0}, {50, 50}, {100, 100});
    // The child's pivot is at its centre, (50, 50) on the canvas, and 50 - 200 = -150 and 50 - 300
    // = -250.
    EXPECT_THAT(child->LocalPosition(), VecNear(Vec2{-150, -250}));

    // Moving to the origin puts the centre on (200, 300). The size is kept, so the rectangle runs
    // 50 to each side of it.
    child->SetLocalPosition({0, 0});
    EXPECT_THAT(child->LocalPosition(), VecNear(Vec2{0, 0}));
    EXPECT_THAT(child->WorldRect(), RectNear(Rect{{150, 250}, {250, 350}}));

    // With a corner pivot the position names that corner.
    child->layout.pivot = {0, 0};
    // Changing the pivot does not move the rectangle; it changes which point is reported. The
    // corner is at (150, 250), so 150 - 200 and 250 - 300 both give -50.
    EXPECT_THAT(child->LocalPosition(), VecNear(Vec2{-50, -50}));
    // The corner goes to (200 + 100, 300 + 200) = (300, 500), and the 100 x 100 box extends up and
    // to the right from there.
    child->SetLocalPosition({100, 200});
    EXPECT_THAT(child->WorldRect(), RectNear(Rect{{300, 500}, {400, 600}}));
}

struct HeightCase {
    const char* name;
    // The vertical pivot as a fraction of the height, 0 at the bottom and 1 at the top.
    float pivotY;
    Rect expected;
};

class SetHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(SetHeight, KeepsThePivotWhereItIs) {
    const HeightCase& c = GetParam();
    World world;
    Object* box = world.CreateObject("box");
    box->layout = RectTransform::Box({0, 0}, {100, 100}, {100, 100});  // (50, 50) - (150, 150)
    box->layout.pivot = {0.5f, c.pivotY};
    // The box grows by 200. How that is shared between top and bottom follows from the pivot, so
    // the pivot has to be set before this call.
    box->layout.SetHeight(300);
    EXPECT_FLOAT_EQ(box->layout.SizeDelta().y, 300);
    // The width must come through untouched.
    EXPECT_FLOAT_EQ(box->layout.SizeDelta().x, 100);
    EXPECT_THAT(box->WorldRect(), RectNear(c.expected));
}

// From y 50 to 150 at the start, a top pivot puts the whole 200 below and gives -150 to 150, a
// bottom pivot gives 50 to 350, and a centre pivot takes 100 on each side, -50 to 250.
INSTANTIATE_TEST_SUITE_P(Layout, SetHeight,
                         ::testing::Values(HeightCase{"TopPivotKeepsTheTop", 1, {{50, -150}, {150, 150}}},
                                           HeightCase{"BottomPivotKeepsTheBottom", 0, {{50, 50}, {150, 350}}},
                                           HeightCase{
                                               "CentrePivotKeepsTheCentre", 0.5f, {{50, -50}, {150, 250}}}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ScreenCase {
    const char* name;
    Vec2 screen;
    // Pixels per canvas unit, the same in both directions so that nothing is stretched.
    float scale;
    Rect canvasOnScreen;      // the whole reference canvas, in pixels, top-left origin
    Rect topLeftBoxOnScreen;  // the 200 x 100 box in the canvas's top-left corner
    float band = 0;           // pixels kept at the bottom for a docked strip
};

class CanvasOnScreen : public ::testing::TestWithParam<ScreenCase> {};

// The scale is the smaller of width / 1080 and (height - band) / 1920, and what is left over is
// split evenly on both sides. The same mapping is then run backwards.
TEST_P(CanvasOnScreen, ScalesToFitAndCentres) {
    const ScreenCase& c = GetParam();
    World world;
    world.SetScreenSize(c.screen);
    world.SetBottomBand(c.band);
    EXPECT_FLOAT_EQ(world.CanvasScale(), c.scale);
    EXPECT_THAT(world.CanvasToScreen({{0, 0}, {1080, 1920}}), RectNear(c.canvasOnScreen));
    // This box is at the top of the canvas, y 1820 to 1920, and must come out at the smallest
    // pixel y. It would land at the bottom if the y axis were not turned over.
    EXPECT_THAT(world.CanvasToScreen({{0, 1820}, {200, 1920}}), RectNear(c.topLeftBoxOnScreen));

    // Back again: the canvas corners and the centre of the screen above the band.
    EXPECT_THAT(world.ScreenToCanvas(c.canvasOnScreen.min), VecNear(Vec2{0, 1920}));
    EXPECT_THAT(world.ScreenToCanvas(c.canvasOnScreen.max), VecNear(Vec2{1080, 0}));
    // The band is not part of the area the canvas is centred in, so the canvas centre maps to the
    // middle of what remains above it.
    EXPECT_THAT(world.ScreenToCanvas({c.screen.x / 2, (c.screen.y - c.band) / 2}), VecNear(Vec2{540, 960}));
    // A point with no symmetry to it, so swapped axes or a missing turn of y would show up in the
    // round trip.
    Vec2 inside{333, 1444};
    Rect point = world.CanvasToScreen({inside, inside});
    EXPECT_THAT(world.ScreenToCanvas(point.min), VecNear(inside));
}

// On 1920 x 1080 the height decides: 1080 / 1920 = 0.5625, the canvas is 607.5 wide and each side
// bar is (1920 - 607.5) / 2 = 656.25. On 1080 x 2400 a band of 162 leaves the scale at 1, and the
// bar above goes from 240 to (2400 - 162 - 1920) / 2 = 159.
INSTANTIATE_TEST_SUITE_P(
    Layout, CanvasOnScreen,
    ::testing::Values(
        ScreenCase{"HalfSizePortrait", {540, 960}, 0.5f, {{0, 0}, {540, 960}}, {{0, 0}, {100, 50}}},
        // Wide screen: bars left and right.
        ScreenCase{"WideLandscape",
                   {1920, 1080},
                   0.5625f,
                   {{656.25f, 0}, {1263.75f, 1080}},
                   {{656.25f, 0}, {768.75f, 56.25f}}},
        // Tall phone: bars above and below.
        ScreenCase{"TallPortrait", {1080, 2400}, 1.0f, {{0, 240}, {1080, 2160}}, {{0, 240}, {200, 340}}},
        // A banner's band: the canvas shrinks into the screen above it, with bars beside it.
        ScreenCase{"BandOnPortrait",
                   {1080, 1920},
                   1758.0f / 1920,
                   {{45.5625f, 0}, {1034.4375f, 1758}},
                   {{45.5625f, 0}, {228.6875f, 91.5625f}},
                   162},
        // A tall phone has the room: the band only takes from the bars.
        ScreenCase{"BandOnTallPortrait",
                   {1080, 2400},
                   1.0f,
                   {{0, 159}, {1080, 2079}},
                   {{0, 159}, {200, 259}},
                   162}),
    [](const auto& p) { return std::string(p.param.name); });

// The conversion does not clamp to the canvas. Pixel x 100 gives (100 - 656.25) / 0.5625, about
// -989, and x 1800 gives about 2033, so a caller can tell that a point is in a bar.
TEST(Layout, PointsInTheLetterboxBarsFallOutsideTheCanvas) {
    World world;
    world.SetScreenSize({1920, 1080});
    Vec2 leftBar = world.ScreenToCanvas({100, 540});
    Vec2 rightBar = world.ScreenToCanvas({1800, 540});
    EXPECT_LT(leftBar.x, 0);
    EXPECT_GT(rightBar.x, 1080);
}

}  // namespace
