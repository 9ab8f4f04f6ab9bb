#pragma once
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/world.hpp"

namespace corvain {

// Find-or-create base for a component type T: Instance finds any live T or makes an object
// named "Controller" with one. A T created while another is registered destroys its object.
template <class T>
class Singleton : public engine::Component {
public:
    static engine::Ref<T> instance;

    static T* Instance(engine::World& world) {
        if (!instance) {
            if (T* found = world.FindAnyComponent<T>()) {
                instance = found;
            } else {
                engine::Object* object = world.CreateObject("Controller");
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
engine::Ref<T> Singleton<T>::instance;

// The rule every run-long service follows when created: the first copy registers and is kept
// across scene loads; a later copy, brought along by another screen, destroys its own object.
// Returns false for such a copy, which must then do nothing more.
template <class T>
bool RegisterService(T* self, engine::Ref<T>& slot) {
    if (slot && slot.Get() != self) {
        self->GetWorld().DestroyNow(&self->GetObject());
        return false;
    }
    slot = self;
    self->GetWorld().KeepAcrossLoads(&self->GetObject());
    return true;
}

// Per-screen controllers: some take their slot only while it is empty, some always.
template <class T>
void TakeSlotIfEmpty(T* self, engine::Ref<T>& slot) {
    if (!slot) slot = self;
}

}  // namespace corvain
