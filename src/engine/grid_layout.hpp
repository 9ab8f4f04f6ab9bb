#pragma once
#include <cstddef>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

// Lays the active children of its object out in rows of `columns` cells, in child order, from
// the top left, and sizes its object to hold them (its height; the width is left alone). Only
// re-lays when the children change, so a long list costs nothing on a quiet frame.
class GridLayout : public Component {
public:
    int columns = 3;
    Vec2 cellSize{320, 180};
    Vec2 spacing{20, 20};
    float paddingTop = 20;
    float paddingBottom = 20;

    // Lays out now, whatever changed.
    void Relayout();

protected:
    void OnFrame() override;

private:
    std::size_t laidChildren_ = static_cast<std::size_t>(-1);
    std::size_t laidActive_ = 0;
};

}  // namespace engine
