#pragma once
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "engine/world.hpp"

namespace engine {

// Find-or-create base for a component type T: Instance finds any live T or makes an object
// named "Controller" with one. Every T follows the creation rule: it registers when none is,
// and a T created while another is registered destroys its own object at once. A type whose
// creation step is empty says so by overriding CreationRule with an empty body.
template <class T>
class Singleton : public Component {
public:
    static Slot<T> instance;

    static T* Instance(World& world) {
        if (!instance) {
            if (T* found = world.FindAnyComponent<T>()) {
                instance = found;
            } else {
                Object* object = world.CreateObject("Controller");
                instance = object->AddComponent<T>();
            }
        }
        return instance.Get();
    }

protected:
    virtual void CreationRule() {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
        } else if (instance.Get() != self) {
            GetWorld().DestroyNow(&GetObject());
        }
    }
    // A derived type's own creation step; runs after the rule, and only for a copy that stays.
    virtual void OnSingletonCreate() {}

private:
    void OnCreate() final {
        CreationRule();
        if (IsAlive()) OnSingletonCreate();
    }
};

template <class T>
Slot<T> Singleton<T>::instance;

}  // namespace engine
