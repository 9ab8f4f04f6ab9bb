#pragma once
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "engine/world.hpp"

namespace engine {

// Find-or-create base for a component type T: Instance finds any live T or makes an object
// named "Controller" with one. A T created while another is registered destroys its object.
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
    // Derived types that want the rule call this from OnCreate.
    void RegisterSingleton() {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
        } else if (instance.Get() != self) {
            GetWorld().DestroyNow(&GetObject());
        }
    }
};

template <class T>
Slot<T> Singleton<T>::instance;

}  // namespace engine
