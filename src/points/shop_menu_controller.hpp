#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/sequence.hpp"

namespace corvain {

// The shop panel: watch a video, or follow the game's social profile for 2 points once per
// installation. The follow opens the profile in the social app; when the app has not lost focus
// a second later (so that app did not open) the profile's web address is opened instead.
class ShopMenuController : public engine::Component {
public:
    static constexpr int kFollowReward = 2;

    engine::Object* shopMenuPanel = nullptr;
    engine::Object* instaFollowButton = nullptr;
    engine::Object* followedinsta = nullptr;
    bool followedInsta = false;
    bool leftApp = false;
    // The social profile, as an app link and as a web address.
    std::string instaAppLink = "instagram://user?username=corvain.detective";
    std::string instaWebAddress = "https://www.instagram.com/corvain.detective/";

    void WatchAD();
    void CloseShopMenu();
    void FollowInsta();

protected:
    void OnFrame() override;
    void OnFocus(bool hasFocus) override;

private:
    engine::Sequence OpenInstagramPage();
    engine::Sequence Follow();
};

}  // namespace corvain
