#pragma once
#include "engine/math.hpp"

namespace engine {

// Layout of one object relative to its parent's rectangle: anchors (fractions of the parent),
// offsets of the corners from the anchors, a pivot and a scale about the pivot. Units are those
// of the 1080 x 1920 reference canvas; y points up.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 offsetMin{-50, -50};
    Vec2 offsetMax{50, 50};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 scale{1, 1};
    float z = 0;

    // Stretch over the parent with the given insets (left, bottom, right, top).
    static RectTransform Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A fixed-size box whose centre sits at `centre` relative to the anchor point.
    static RectTransform Box(Vec2 anchor, Vec2 centre, Vec2 size);

    Vec2 SizeDelta() const { return offsetMax - offsetMin; }
    Vec2 AnchoredPosition() const { return offsetMin + SizeDelta() * pivot; }
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 size);  // keeps the pivot where it is
    void SetHeight(float height) { SetSizeDelta({SizeDelta().x, height}); }
    void SetWidth(float width) { SetSizeDelta({width, SizeDelta().y}); }

    // The rectangle in the parent's own space (origin at the parent's pivot).
    Rect InParent(const Rect& parentLocal) const;
    // This rectangle in its own space: origin at its pivot.
    static Rect Local(const Rect& inParent, Vec2 pivot);
};

}  // namespace engine
