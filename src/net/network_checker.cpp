#include "net/network_checker.hpp"

#include "engine/log.hpp"
#include "flow/singleton.hpp"

namespace corvain {

engine::Ref<NetworkChecker> NetworkChecker::Instance;

void NetworkChecker::OnCreate() { RegisterService(this, Instance); }
void NetworkChecker::CheckForInternet() { engine::Log::Info("net: check for internet"); }

}  // namespace corvain
