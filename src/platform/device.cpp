#include "platform/device.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/log.hpp"

extern char** environ;

namespace platform {

namespace {
// Hands the address to the desktop as one argument of xdg-open, never through a shell, and
// leaves it to run on its own.
void OpenOnDesktop(const std::string& address) {
    // A leading dash would be read as an option.
    if (address.empty() || address.front() == '-') {
        engine::Log::Error("open address: refused " + address);
        return;
    }
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Error("open address: cannot start xdg-open");
        return;
    }
    // Reap it in the background so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}
}  // namespace

void LocalDevice::OpenAddress(const std::string& address) {
    opened.push_back(address);
    engine::Log::Info("open address " + address);
    if (openOnDesktop) OpenOnDesktop(address);
}

NetworkReachability LocalDevice::Reachability() const {
    bool up = followMachine ? MachineHasNetwork() : reachable;
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool LocalDevice::MachineHasNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        int family = i->ifa_addr->sa_family;
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace platform
