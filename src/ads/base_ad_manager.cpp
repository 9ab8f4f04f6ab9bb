#include "ads/base_ad_manager.hpp"

#include "engine/registration.hpp"

namespace corvain {

engine::Slot<BaseAdManager> BaseAdManager::Instance;

void BaseAdManager::OnCreate() { engine::RegisterService(this, Instance); }
bool BaseAdManager::IsInterstitialReadyToShow() { return false; }

}  // namespace corvain
