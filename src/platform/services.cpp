#include "platform/services.hpp"

#include <cassert>

#include "platform/in_memory_store.hpp"

namespace platform {
namespace {
struct Registry {
    SettingsStore* store = nullptr;
    Device* device = nullptr;
    LocalisationPackage* localisation = nullptr;
};
Registry& Get() {
    static Registry registry;
    return registry;
}
}  // namespace

SettingsStore& Services::Store() {
    assert(Get().store && "settings store not registered");
    return *Get().store;
}
Device& Services::GetDevice() {
    assert(Get().device && "device not registered");
    return *Get().device;
}
LocalisationPackage& Services::Localisation() {
    assert(Get().localisation && "localisation package not registered");
    return *Get().localisation;
}
void Services::SetStore(SettingsStore* store) { Get().store = store; }
void Services::SetDevice(Device* device) { Get().device = device; }
void Services::SetLocalisation(LocalisationPackage* package) { Get().localisation = package; }

}  // namespace platform
