/*
 * Lets a GridLayout arrange child objects during StepFrame, then checks the cells' world
 * rectangles and the height the grid gives its own object.
 */
#include "engine/grid_layout.hpp"

#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::Rect;
using engine::World;

// A 1000-wide content hanging from the top of the canvas, three 300 x 100 cells to a row with
// 20 between them and 20 above and below.
struct Grid {
    World world;
    Object* content = nullptr;
    engine::GridLayout* grid = nullptr;

    explicit Grid(int children) {
        content = world.CreateObject("content");
        // Both anchors share one point, so the offsets alone set the width: 500 - (-500) = 1000.
        content->layout.anchorMin = content->layout.anchorMax = {0.5f, 1};
        content->layout.pivot = {0.5f, 1};
        content->layout.offsetMin = {-500, 0};
        content->layout.offsetMax = {500, 0};
        grid = content->AddComponent<engine::GridLayout>();
        grid->cellSize = {300, 100};
        for (int i = 0; i < children; ++i) world.CreateObject("cell" + std::to_string(i), content);
        // Layout happens in the frame, so without this step the cells would not be placed yet.
        world.StepFrame(1.0 / 60);
    }
    Rect Cell(int i) const { return content->Child(static_cast<std::size_t>(i))->WorldRect(); }
    float Height() const { return content->layout.SizeDelta().y; }
};

TEST(GridLayout, PlacesChildrenInRowsInChildOrderAndSizesItsObjectToHoldThem) {
    Grid g(7);
    float top = World::kCanvasHeight;
    // Centred rows: (1000 - 3 x 300 - 2 x 20) / 2 = 30 from the content's left edge at 40.
    EXPECT_FLOAT_EQ(g.Cell(0).min.x, 70);
    EXPECT_FLOAT_EQ(g.Cell(0).max.y, top - 20);
    EXPECT_FLOAT_EQ(g.Cell(2).min.x, 70 + 2 * 320);
    EXPECT_FLOAT_EQ(g.Cell(3).min.x, 70);
    EXPECT_FLOAT_EQ(g.Cell(3).max.y, top - 20 - 120);
    EXPECT_FLOAT_EQ(g.Cell(6).max.y, top - 20 - 2 * 120);
    // Seven cells make three rows: 20 + 300 + 40 + 20 = 380.
    EXPECT_FLOAT_EQ(g.Height(), 20 + 3 * 100 + 2 * 20 + 20);
    EXPECT_FLOAT_EQ(g.content->WorldRect().max.y, top) << "it grows downwards from its pivot";
}

TEST(GridLayout, AHiddenChildGivesUpItsCellAndANewChildIsLaidOutOnTheNextFrame) {
    Grid g(4);
    g.content->Child(0)->SetActive(false);
    g.world.StepFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(g.Cell(1).min.x, 70) << "the second child moves into the first cell";
    // Three visible cells fit one row, so the height falls to 140.
    EXPECT_FLOAT_EQ(g.Height(), 20 + 100 + 20);
    g.world.CreateObject("late", g.content);
    g.world.StepFrame(1.0 / 60);
    // The new child is the fourth visible one and opens a second row, giving 260.
    EXPECT_FLOAT_EQ(g.Height(), 20 + 2 * 100 + 20 + 20);
    // Index 4 still counts the hidden child, while the cell it takes does not.
    EXPECT_FLOAT_EQ(g.Cell(4).min.x, 70);
}

TEST(GridLayout, NoChildrenLeavesOnlyThePadding) {
    Grid g(0);
    EXPECT_FLOAT_EQ(g.Height(), 40);
}

}  // namespace
