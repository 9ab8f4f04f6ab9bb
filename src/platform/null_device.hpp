#pragma once
#include <string>

#include "platform/device.hpp"

namespace platform {

// What the registry hands out while no device is registered: opens nothing, reaches nothing.
class NullDevice final : public Device {
public:
    std::string LanguageName() const override { return "English"; }
    std::string PackageId() const override { return ""; }
    void OpenAddress(const std::string&) override {}
    bool NetworkReachable() const override { return false; }
};

}  // namespace platform
