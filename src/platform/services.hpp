#pragma once
#include "platform/device.hpp"
#include "platform/localisation_package.hpp"
#include "platform/settings_store.hpp"

namespace platform {

// The one registry of outside services. The front end fills it with our stand-ins, tests with
// fakes; game code reaches every service through it and never through a back-end.
class Services {
public:
    static SettingsStore& Store();
    static Device& GetDevice();
    static LocalisationPackage& Localisation();

    static void SetStore(SettingsStore* store);
    static void SetDevice(Device* device);
    static void SetLocalisation(LocalisationPackage* package);
};

}  // namespace platform
