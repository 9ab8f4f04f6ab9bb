#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ref.hpp"

namespace engine {

class World;

// A node of the scene tree. Children are ordered: sibling order is drawing order. An object is
// visible when it and all its ancestors are active.
class Object : public Tracked {
public:
    Object(World& world, std::string name);
    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& GetWorld() const { return *world_; }

    // nullptr for a root of the scene (or of the objects kept across loads).
    Object* Parent() const;
    std::size_t ChildCount() const { return children_.size(); }
    Object* Child(std::size_t index) const { return children_[index].get(); }
    std::size_t SiblingIndex() const;
    // Moves among the siblings of its own draw layer (see SetDrawLayer).
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    // Siblings stay sorted by draw layer, lowest first, so a higher layer draws above (and is
    // hit before) every sibling of a lower one, however late those arrive; within a layer the
    // order is the order they were added or moved. Setting it makes this the last of its layer.
    int DrawLayer() const { return drawLayer_; }
    void SetDrawLayer(int layer);
    // Moves under `parent` (nullptr: a scene root) at the end of its children. With
    // keepWorldPlacement the object stays where it is on screen; otherwise its layout is kept.
    void SetParent(Object* parent, bool keepWorldPlacement);

    bool ActiveSelf() const { return active_; }
    bool Visible() const;
    void SetActive(bool active);
    bool KeptAcrossLoads() const;

    RectTransform layout;
    // The rectangle in reference-canvas units (y up), after the layout of every ancestor.
    Rect WorldRect() const;
    Vec2 WorldScale() const;
    // The pivot's position in the parent's own space; setting it moves the rectangle.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    // World position: the pivot in the space of the nearest ancestor carrying a Camera (its own
    // pivot the origin, its units), else in the canvas with the origin at its centre; z adds up
    // the layout z of the objects in between. A card with a camera is a small world of its own.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    // A reference-canvas point in this object's own space (origin at its pivot, its scale).
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        Attach(std::move(owned));
        return component;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // Depth-first, this object first; hidden objects only with includeHidden.
    template <class T>
    T* FindComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !Visible()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->FindComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> ComponentsInChildren(bool includeHidden = true) const {
        std::vector<T*> out;
        Collect<T>(out, includeHidden);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    Object* FindChild(std::string_view name) const;
    // First descendant (depth-first, not this object) with this name.
    Object* FindDescendant(std::string_view name, bool visibleOnly) const;

private:
    friend class World;

    template <class T>
    void Collect(std::vector<T*>& out, bool includeHidden) const {
        if (!includeHidden && !Visible()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& child : children_) child->template Collect<T>(out, includeHidden);
    }
    void Attach(std::unique_ptr<Component> component);
    void Resolve(Rect& local, Vec2& origin, Vec2& scale) const;
    const Object* WorldSpace() const;
    std::unique_ptr<Object> Detach();
    void AdoptChild(std::unique_ptr<Object> child);

    World* world_;
    std::string name_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int drawLayer_ = 0;
    bool active_ = true;
    bool worldRoot_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
