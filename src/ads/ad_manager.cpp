#include "ads/ad_manager.hpp"

#include "engine/log.hpp"
#include "engine/registration.hpp"

namespace corvain {

engine::Slot<AdManager> AdManager::Instance;
engine::StaticEvent<bool> AdManager::OnRewardedFinishedEvent;

void AdManager::OnCreate() { engine::RegisterService(this, Instance); }
void AdManager::ShowBanner() { engine::Log::Info("ads: show banner"); }
void AdManager::HideBanner() { engine::Log::Info("ads: hide banner"); }
void AdManager::RequestInterstitialVideo() { engine::Log::Info("ads: request interstitial"); }
void AdManager::ShowInterstitial() { engine::Log::Info("ads: show interstitial"); }
void AdManager::RequestRewarded() { engine::Log::Info("ads: request rewarded"); }
void AdManager::ShowRewarded() { engine::Log::Info("ads: show rewarded"); }
void AdManager::RequestNativeAdBackButton() { engine::Log::Info("ads: request native back"); }
void AdManager::RequestNativeAdCentreButton() { engine::Log::Info("ads: request native centre"); }
void AdManager::RequestNativeAdNextButton() { engine::Log::Info("ads: request native next"); }
void AdManager::RequestNativeAdLevelMenu() { engine::Log::Info("ads: request native level menu"); }

}  // namespace corvain
