#include "net/network_checker.hpp"

#include "engine/log.hpp"
#include "engine/registration.hpp"

namespace corvain {

engine::Slot<NetworkChecker> NetworkChecker::Instance;

void NetworkChecker::OnCreate() { engine::RegisterService(this, Instance); }
void NetworkChecker::CheckForInternet() { engine::Log::Info("net: check for internet"); }

}  // namespace corvain
