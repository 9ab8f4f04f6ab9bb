/*
 * Places active children in a horizontally centred grid, using a running count that skips inactive
 * ones. The rows used then set the object's height. OnFrame calls Relayout only when the child
 * counts differ from those of the last layout.
 */
#include "engine/grid_layout.hpp"

#include <algorithm>

#include "engine/object.hpp"

namespace engine {

void GridLayout::OnFrame() {
    Object& self = GetObject();
    std::size_t active = 0;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) active += self.Child(i)->ActiveSelf() ? 1 : 0;
    // A reorder or a new cell size leaves both counts alike, so such a change needs a direct
    // Relayout.
    if (self.ChildCount() == laidChildren_ && active == laidActive_) return;
    Relayout();
}

void GridLayout::Relayout() {
    Object& self = GetObject();
    int cols = std::max(1, columns);
    float rowWidth = cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1);
    float width = self.layout.SizeDelta().x;
    float left = (width - rowWidth) / 2;
    int placed = 0;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        Object* child = self.Child(i);
        if (!child->ActiveSelf()) continue;
        int row = placed / cols, col = placed % cols;
        ++placed;
        RectTransform& l = child->layout;
        l.anchorMin = l.anchorMax = {0, 1};
        l.pivot = {0.5f, 0.5f};
        // Offsets run from the parent's top left, y negative downwards. With the defaults and
        // width 1200, left is 100 and the fifth active child (row 1, col 1) centres at (600,
        // -310).
        Vec2 centre{
            left + cellSize.x * (static_cast<float>(col) + 0.5f) + spacing.x * static_cast<float>(col),
            -(paddingTop + (cellSize.y + spacing.y) * static_cast<float>(row) + cellSize.y / 2)};
        l.offsetMin = centre - cellSize * 0.5f;
        l.offsetMax = centre + cellSize * 0.5f;
    }
    int rows = (placed + cols - 1) / cols;
    float height = paddingTop + paddingBottom + cellSize.y * static_cast<float>(rows) +
                   spacing.y * static_cast<float>(std::max(0, rows - 1));
    self.layout.SetHeight(height);
    laidChildren_ = self.ChildCount();
    laidActive_ = static_cast<std::size_t>(placed);
}

}  // namespace engine
