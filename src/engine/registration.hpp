#pragma once
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/world.hpp"

namespace engine {

// The rule every run-long service follows when created: the first copy registers and is kept
// across scene loads; a later copy, brought along by another screen, destroys its own object.
// Returns false for such a copy, which must then do nothing more.
template <class T>
bool RegisterService(T* self, Ref<T>& slot) {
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
void TakeSlotIfEmpty(T* self, Ref<T>& slot) {
    if (!slot) slot = self;
}

}  // namespace engine
