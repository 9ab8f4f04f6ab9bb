/*
 * Converts between anchors with offsets and plain rectangles in the parent's space, where InParent
 * is the step that reads the anchors.
 */
#include "engine/rect_transform.hpp"

namespace engine {

RectTransform RectTransform::Stretch(float left, float bottom, float right, float top) {
    RectTransform r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.offsetMin = {left, bottom};
    // Offsets point right and up, so these insets are negated: a top inset of 20 puts the corner
    // 20 below the parent's top edge.
    r.offsetMax = {-right, -top};
    return r;
}

RectTransform RectTransform::Box(Vec2 anchor, Vec2 centre, Vec2 size) {
    RectTransform r;
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.offsetMin = centre - size * 0.5f;
    r.offsetMax = centre + size * 0.5f;
    return r;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec2 d = p - AnchoredPosition();
    offsetMin = offsetMin + d;
    offsetMax = offsetMax + d;
}

void RectTransform::SetSizeDelta(Vec2 size) {
    // Read before the offsets change, since it depends on both; the new size then spreads around
    // that point by the pivot's fractions.
    Vec2 pos = AnchoredPosition();
    offsetMin = pos - size * pivot;
    offsetMax = pos + size * (Vec2{1, 1} - pivot);
}

Rect RectTransform::InParent(const Rect& parentLocal) const {
    Vec2 size = parentLocal.Size();
    Vec2 boxMin = parentLocal.min + size * anchorMin;
    Vec2 boxMax = parentLocal.min + size * anchorMax;
    return {boxMin + offsetMin, boxMax + offsetMax};
}

Rect RectTransform::Local(const Rect& inParent, Vec2 pivot) {
    Vec2 p = inParent.min + inParent.Size() * pivot;
    return {inParent.min - p, inParent.max - p};
}

}  // namespace engine
