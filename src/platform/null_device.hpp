#pragma once
#include <string>
#include <vector>

#include "platform/device.hpp"

namespace platform {

// What the registry hands out while no device is registered: opens nothing, reaches nothing.
class NullDevice final : public Device {
public:
    std::string LanguageName() const override { return "English"; }
    std::string PackageId() const override { return ""; }
    void OpenAddress(const std::string&) override {}
    std::vector<std::string> TakeFailedOpens() override { return {}; }
    NetworkReachability Reachability() const override { return NetworkReachability::NotReachable; }
    DisplayMetrics Display() const override { return {}; }
    std::shared_ptr<HttpGet> Get(const std::string&, double) override { return HttpGet::Failed(); }
};

}  // namespace platform
