/*
 * Passes ad requests from the rest of the app to BaseAdManager and takes its finished events back.
 * A request made while that service is not registered is dropped, and an availability question is
 * then answered false. The rewarded path runs full circle: ShowRewarded starts it, BaseAdManager
 * calls OnRewardedFinished once the reward is earned, and that pays the points and tells the
 * subscribers.
 */
#include "ads/ad_manager.hpp"

#include <string>

#include "ads/base_ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/registration.hpp"

namespace corvain {

engine::Slot<AdManager> AdManager::Instance;
engine::StaticEvent<bool> AdManager::OnRewardedFinishedEvent;

namespace {
// Looked up again for each call, so no pointer kept here can outlast the service.
BaseAdManager* Engine() { return BaseAdManager::Instance.Get(); }
}  // namespace

void AdManager::OnCreate() { engine::RegisterService(this, Instance); }

void AdManager::ShowBanner() {
    if (BaseAdManager* e = Engine()) e->ShowBanner();
}
void AdManager::HideBanner() {
    if (BaseAdManager* e = Engine()) e->HideBanner();
}
bool AdManager::isInterstitialAvailable() const {
    BaseAdManager* e = Engine();
    return e && e->isInterstitialAvailable();
}
void AdManager::ShowInterstitial() {
    if (BaseAdManager* e = Engine()) e->ShowInterstitial();
}
void AdManager::ShowInterstitialVideo() {
    if (BaseAdManager* e = Engine()) e->ShowInterstitialVideo();
}
void AdManager::RequestInterstitialVideo() {
    if (BaseAdManager* e = Engine()) e->RequestInterstitialVideo();
}
bool AdManager::isRewardedAvailable() const {
    BaseAdManager* e = Engine();
    return e && e->isRewardedAvailable();
}
bool AdManager::FullScreenAdBusy() const {
    BaseAdManager* e = Engine();
    return e && e->FullScreenAdBusy();
}
void AdManager::ShowRewarded() {
    if (BaseAdManager* e = Engine()) e->ShowRewarded();
}
void AdManager::RequestRewarded() {
    if (BaseAdManager* e = Engine()) e->RequestRewarded();
}

void AdManager::ShowRewardedUnlockLevel(int episodeNumber) {
    engine::Log::Info("unlock " + std::to_string(episodeNumber));
    // Noted before the ad is asked for, so it is in place when the reward arrives; a later call
    // overwrites it.
    episodeToUnlock = episodeNumber;
    ShowRewarded();
}

// Payment comes before the event, so payReward has already run when subscribers hear of it. With
// payReward unset the points are skipped, but the event is still raised.
void AdManager::OnRewardedFinished(bool isCompleted) {
    if (payReward) payReward(kRewardPoints);
    if (OnRewardedFinishedEvent.HasSubscribers()) OnRewardedFinishedEvent.Raise(isCompleted);
}

void AdManager::OnInterstitialFinished(bool) {}

void AdManager::RequestNativeAd() {
    if (BaseAdManager* e = Engine()) e->RequestNativeAd();
}
void AdManager::RequestNativeAdLevelMenu() {
    if (BaseAdManager* e = Engine()) e->RequestLevelMenuNativeAd();
}
void AdManager::RequestNativeAdBackButton() {
    if (BaseAdManager* e = Engine()) e->RequestBackButtonNativeAd();
}
void AdManager::RequestNativeAdNextButton() {
    if (BaseAdManager* e = Engine()) e->RequestNextButtonNativeAd();
}
void AdManager::RequestNativeAdCentreButton() {
    if (BaseAdManager* e = Engine()) e->RequestCentreButtonNativeAd();
}

}  // namespace corvain
