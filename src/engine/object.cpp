/*
 * Keeps an ordered scene tree in which a node owns its children, and turns nested layouts into
 * canvas coordinates. Moves between parents go through Detach and AdoptChild, which hand ownership
 * over and keep siblings sorted by draw layer. Resolve is the shared core of the placement code:
 * it works down from the topmost ancestor, and the rectangle, scale and position queries read its
 * results. Nothing is cached, so a changed layout shows in the next query. SetActive and SetParent
 * compare visibility before and after, and tell the world only when it differs.
 */
#include "engine/object.hpp"

#include <algorithm>
#include <cassert>

#include "engine/camera.hpp"
#include "engine/world.hpp"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

// An object directly under a world root reports no parent, although parent_ is set.
Object* Object::Parent() const { return parent_ && !parent_->worldRoot_ ? parent_ : nullptr; }

// Climbs the raw parent_ links, so an inactive world root hides its whole tree too. Of the
// destroyed_ flags only the object's own counts.
bool Object::Visible() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !destroyed_;
}

bool Object::KeptAcrossLoads() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o == world_->keptRoot_.get() || o == world_->overlayRoot_.get();
}

std::size_t Object::SiblingIndex() const {
    if (!parent_) return 0;
    auto& list = parent_->children_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Object::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::size_t from = SiblingIndex();
    // Taken out first, so the indexes below count only the other siblings. With layers 0, 0, 1, 1,
    // moving the first object to index 3 leaves 0, 1, 1; first is 0 and end is 1, so it lands at
    // 1, still before layer 1.
    auto owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // Only within its own layer: past the siblings of lower layers, before those of higher ones.
    std::size_t first = 0, end = list.size();
    while (first < list.size() && list[first]->drawLayer_ < drawLayer_) ++first;
    while (end > first && list[end - 1]->drawLayer_ > drawLayer_) --end;
    index = std::clamp(index, first, end);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Object::SetDrawLayer(int layer) {
    drawLayer_ = layer;
    // The last index is clamped to the object's layer, so this also sorts it into place under the
    // new layer.
    SetAsLastSibling();
}

void Object::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

// Needs a parent. The pointer is moved out before the erase, which would otherwise leave nothing
// to return; the caller now owns the object.
std::unique_ptr<Object> Object::Detach() {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
    assert(it != list.end());
    auto owned = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return owned;
}

void Object::AdoptChild(std::unique_ptr<Object> child) {
    child->parent_ = this;
    // Last of its layer: after every sibling of the same or a lower layer.
    auto at = children_.end();
    while (at != children_.begin() && (*(at - 1))->drawLayer_ > child->drawLayer_) --at;
    children_.insert(at, std::move(child));
}

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    Object* target = parent ? parent : world_->sceneRoot_.get();
    // Asking for the present parent changes nothing, not even the sibling order, and world roots
    // never move.
    if (target == parent_ || worldRoot_) return;
    for (const Object* o = target; o; o = o->parent_)
        if (o == this) return;  // never under itself

    // Visibility and placement must be read through the old parent, before the move replaces it.
    bool wasVisible = Visible();
    Rect local;
    Vec2 origin, scale;
    Resolve(local, origin, scale);

    target->AdoptChild(Detach());

    if (keepWorldPlacement) {
        Rect parentLocal;
        Vec2 parentOrigin, parentScale;
        target->Resolve(parentLocal, parentOrigin, parentScale);
        Vec2 size = local.Size();
        // The pivot's canvas point in the new parent's units: origin 700 under a parent at 540
        // with scale 2 gives 80. A width of 100 with pivot 0.5 then spans 30 to 130.
        Vec2 pivotInParent = (origin - parentOrigin) / parentScale;
        Rect inParent{pivotInParent - size * layout.pivot, pivotInParent - size * layout.pivot + size};
        Vec2 span = parentLocal.Size();
        // Anchors stay as they are; the offsets absorb the difference, so InParent yields the
        // rectangle computed above.
        layout.offsetMin = inParent.min - (parentLocal.min + span * layout.anchorMin);
        layout.offsetMax = inParent.max - (parentLocal.min + span * layout.anchorMax);
        layout.scale = scale / parentScale;
    }
    bool nowVisible = Visible();
    if (wasVisible != nowVisible) world_->VisibilityChanged(*this, nowVisible);
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    bool wasVisible = Visible();
    active_ = active;
    bool nowVisible = Visible();
    if (wasVisible != nowVisible) world_->VisibilityChanged(*this, nowVisible);
}

// On return, local is the rectangle around its own pivot in its own units, origin is the pivot in
// canvas units, and scale is the product of all scales down to this object. An object without a
// parent fills the canvas, and its own layout is ignored.
void Object::Resolve(Rect& local, Vec2& origin, Vec2& scale) const {
    if (!parent_) {
        // The space of the reference canvas, origin at its centre.
        local = {{-World::kCanvasWidth / 2, -World::kCanvasHeight / 2},
                 {World::kCanvasWidth / 2, World::kCanvasHeight / 2}};
        origin = {World::kCanvasWidth / 2, World::kCanvasHeight / 2};
        scale = {1, 1};
        return;
    }
    parent_->Resolve(local, origin, scale);
    Rect inParent = layout.InParent(local);
    Vec2 pivotPoint = inParent.min + inParent.Size() * layout.pivot;
    local = {inParent.min - pivotPoint, inParent.max - pivotPoint};
    // Uses the parent's scale, so it must come before the next line: an object's own scale works
    // about its pivot and must not move it.
    origin = origin + pivotPoint * scale;
    scale = scale * layout.scale;
}

Rect Object::WorldRect() const {
    Rect local;
    Vec2 origin, scale;
    Resolve(local, origin, scale);
    return {origin + local.min * scale, origin + local.max * scale};
}

Vec2 Object::WorldScale() const {
    Rect local;
    Vec2 origin, scale;
    Resolve(local, origin, scale);
    return scale;
}

Vec2 Object::LocalPosition() const {
    Rect parentLocal;
    Vec2 origin, scale;
    if (parent_) {
        parent_->Resolve(parentLocal, origin, scale);
    } else {
        parentLocal = {{-World::kCanvasWidth / 2, -World::kCanvasHeight / 2},
                       {World::kCanvasWidth / 2, World::kCanvasHeight / 2}};
    }
    Rect inParent = layout.InParent(parentLocal);
    return inParent.min + inParent.Size() * layout.pivot;
}

void Object::SetLocalPosition(Vec2 position) {
    Vec2 delta = position - LocalPosition();
    // The same shift on both corners moves the rectangle without resizing it.
    layout.offsetMin = layout.offsetMin + delta;
    layout.offsetMax = layout.offsetMax + delta;
}

const Object* Object::WorldSpace() const {
    // Starts at the parent, so a camera on the object itself does not make it its own space.
    for (const Object* o = Parent(); o; o = o->Parent())
        if (o->GetComponent<Camera>()) return o;
    return nullptr;
}

Vec3 Object::WorldPosition() const {
    Rect local;
    Vec2 origin, scale;
    Resolve(local, origin, scale);
    const Object* space = WorldSpace();
    float z = 0;
    // Includes this object's z but not that of the space, whose pivot is the origin.
    for (const Object* o = this; o && o != space; o = o->Parent()) z += o->layout.z;
    Vec2 at = space ? space->CanvasToLocal(origin)
                    : origin - Vec2{World::kCanvasWidth / 2, World::kCanvasHeight / 2};
    return {at.x, at.y, z};
}

void Object::SetWorldPosition(Vec3 position) {
    Vec3 now = WorldPosition();
    const Object* space = WorldSpace();
    Vec2 spaceScale = space ? space->WorldScale() : Vec2{1, 1};
    Vec2 parentScale = parent_ ? parent_->WorldScale() : Vec2{1, 1};
    // Goes from the space's units to canvas units, then to the parent's. With a space scale of 2
    // and a parent scale of 4, a move of 10 is 20 on the canvas and 5 in the layout.
    Vec2 canvasDelta = (position.XY() - now.XY()) * spaceScale;
    SetLocalPosition(LocalPosition() + canvasDelta / parentScale);
    // The other terms of the z sum are unchanged, so the whole difference goes into this layout.
    layout.z += position.z - now.z;
}

Vec2 Object::CanvasToLocal(Vec2 canvasPoint) const {
    Rect local;
    Vec2 origin, scale;
    Resolve(local, origin, scale);
    return (canvasPoint - origin) / scale;
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer and the list entry are both set before the world hears of the component.
    c.object_ = this;
    components_.push_back(std::move(component));
    world_->ComponentAttached(c);
}

Object* Object::FindChild(std::string_view name) const {
    for (auto& child : children_)
        if (child->name_ == name && !child->destroyed_) return child.get();
    return nullptr;
}

Object* Object::FindDescendant(std::string_view name, bool visibleOnly) const {
    for (auto& child : children_) {
        // Skipping a child skips its whole subtree. The starting object's own visibility is not
        // checked.
        if (child->destroyed_ || (visibleOnly && !child->active_)) continue;
        if (child->name_ == name) return child.get();
        if (Object* found = child->FindDescendant(name, visibleOnly)) return found;
    }
    return nullptr;
}

}  // namespace engine
