/*
 * Runs the shop's buttons: a rewarded video, closing, and the follow reward. FollowInsta arms two
 * flags and starts a sequence that opens the app link, waits, and uses the web address if OnFocus
 * saw no loss of focus. Follow then stores the followed mark and pays, and OnFrame swaps the
 * button for the followed sign once that mark is stored.
 */
#include "points/shop_menu_controller.hpp"

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "platform/services.hpp"
#include "points/points_reward.hpp"
#include "state/game_state.hpp"

namespace corvain {

using state::GameState;

namespace {
void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void ShopMenuController::OnFrame() {
    if (platform::Services::Store().GetInt(GameState::kFollowedOnInsta, 0) == 1) {
        SetShown(instaFollowButton, false);
        SetShown(followedinsta, true);
    }
}

void ShopMenuController::WatchAD() {
    engine::Log::Info("show rewarded");
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowRewarded();
}

void ShopMenuController::CloseShopMenu() { SetShown(shopMenuPanel, false); }

void ShopMenuController::FollowInsta() {
    followedInsta = true;
    // Cleared for each attempt, since focus lost to the web page after the check can leave it set.
    leftApp = false;
    StartSequence(OpenInstagramPage());
}

engine::Sequence ShopMenuController::OpenInstagramPage() {
    platform::Services::GetDevice().OpenAddress(instaAppLink);
    co_await engine::WaitSeconds{1.0};
    if (leftApp) {
        leftApp = false;
    } else {
        platform::Services::GetDevice().OpenAddress(instaWebAddress);
    }
    StartSequence(Follow());
}

engine::Sequence ShopMenuController::Follow() {
    co_await engine::WaitSeconds{0.3};
    platform::Services::Store().SetInt(GameState::kFollowedOnInsta, 1);
    PayPoints(kFollowReward);
}

void ShopMenuController::OnFocus(bool hasFocus) {
    if (hasFocus || !followedInsta) return;
    leftApp = true;
    SetShown(instaFollowButton, false);
    SetShown(followedinsta, true);
    // Disarmed so that later focus losses are ignored until the next FollowInsta.
    followedInsta = false;
}

}  // namespace corvain
