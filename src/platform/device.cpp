#include "platform/device.hpp"

#include "engine/log.hpp"

namespace platform {

void LocalDevice::OpenAddress(const std::string& address) {
    opened.push_back(address);
    engine::Log::Info("open address " + address);
}

}  // namespace platform
