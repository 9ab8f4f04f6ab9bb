/*
 * Drives the out-of-points warning and the shop through their buttons and checks that a screen
 * holds one copy of each. The panels object hands out the warning copy, which is hidden on
 * closing, reused on the same screen and lost with that screen. The last suite follows the social
 * link from the shop, with and without another app taking focus, and tracks the badge, the stored
 * flag and the delayed reward.
 */
#include "points/popup_panels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "points/shop_menu_controller.hpp"
#include "points/warning_panel.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

class PopupPanelsTest : public GameFixture {
protected:
    void SetUp() override {
        // The base SetUp has to come first, since store is used right after it.
        GameFixture::SetUp();
        store->SetInt("Episode 201 unlock", 1);
        store->SetInt("Number of levels", 400);
    }
    PopupPanels& Panels() { return *PopupPanels::Instance.Get(); }
    const std::vector<std::string>& Opened() { return game->Device().opened; }
};

TEST_F(PopupPanelsTest, ASecondOutOfPointsCheckOnOneScreenShowsTheSameWarningCopy) {
    store->SetInt("points", 0);
    OpenCase(201);  // opening with no points shows the warning
    engine::Object* first = Panels().warningInstantiated.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent()->Name(), "GameScreen");
    Press("warningPanel/btnClose");
    EXPECT_FALSE(Visible("warningPanel"));
    Panels().ShowWarningPanel();
    // Closing only hides the copy, so the same object must come back. The count below also catches
    // a second copy that the reference alone wouldn't reveal.
    EXPECT_EQ(Panels().warningInstantiated.Get(), first);
    EXPECT_TRUE(Visible("warningPanel"));
    EXPECT_EQ(world().Find("GameScreen")->ComponentsInChildren<WarningPanel>().size(), 1u);
}

TEST_F(PopupPanelsTest, OffACaseScreenTheWarningGoesUnderCanvasAndANewScreenGetsAFreshCopy) {
    Open("MainMenu");
    Panels().ShowWarningPanel();
    engine::Object* first = Panels().warningInstantiated.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent()->Name(), "Canvas");
    Open("LevelMenu");
    // The reference empties itself when its object goes with the screen. The raw pointer first
    // does not, so it must not be used from here on.
    EXPECT_FALSE(Panels().warningInstantiated) << "the copy went with its screen";
    Panels().ShowWarningPanel();
    EXPECT_TRUE(Visible("Canvas/warningPanel"));
}

TEST_F(PopupPanelsTest, TheHeadersShopButtonOpensTheShopAndItsVideoShowsARewardedAd) {
    // A balance above zero keeps the out-of-points warning from opening over the header.
    store->SetInt("points", 2);
    OpenCase(201);
    Seconds(3);  // the rewarded video has loaded
    Press("btnShop");
    ASSERT_TRUE(Visible("shopPanel"));
    Press("shopPanel/btnWatchVideo");
    EXPECT_TRUE(Logged("show rewarded"));
    Seconds(0.1);
    Frames(1);
    EXPECT_TRUE(game->Ads().ShowingRewarded());
    ASSERT_TRUE(game->Ads().PressClose());
    Frames(1);
    Press("shopPanel/btnClose");
    EXPECT_FALSE(Visible("shopPanel"));
    Press("btnShop");
    // The search starts at the parent of GameScreen, so a copy placed beside that object is
    // counted too.
    EXPECT_EQ(world().Find("GameScreen")->Parent()->ComponentsInChildren<ShopMenuController>().size(), 1u)
        << "one shop copy per screen";
}

TEST_F(PopupPanelsTest, TheWarningsShopButtonSwapsTheWarningForTheShop) {
    store->SetInt("points", 0);
    OpenCase(201);
    Press("warningPanel/btnShop");
    EXPECT_FALSE(Visible("warningPanel"));
    EXPECT_TRUE(Visible("shopPanel"));
}

struct FollowCase {
    const char* name;
    bool leavesApp;  // the social app opens and takes focus
    // Compared as a whole, so order and number matter: the web page is tried only after the app
    // link took no focus.
    std::vector<std::string> opened;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class Follow : public PopupPanelsTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(Follow, PaysTwoPointsOnceAboutASecondAndAHalfAfterThePress) {
    const FollowCase& c = GetParam();
    store->SetInt("points", 4);
    OpenCase(201);
    Press("btnShop");
    Press("shopPanel/btnFollow");
    // Belongs to the shop on this screen, so it is read only before the next case opens.
    ShopMenuController& shop = *world().Find("shopPanel")->GetComponent<ShopMenuController>();
    if (c.leavesApp) {
        game->Background(30);
        EXPECT_FALSE(Visible("shopPanel/btnFollow")) << "the badge replaces the button on leaving";
        EXPECT_TRUE(Visible("shopPanel/followedBadge"));
    }
    // Checks at 1.0, 1.3 and 2.3 s: first no flag, then the flag with 4 points still stored, then
    // 4 + 2 = 6 once the ledger's own delay has passed.
    Seconds(1.0);
    EXPECT_EQ(Opened(), c.opened);
    EXPECT_FALSE(store->HasKey("Followed on insta"));
    Seconds(0.3);
    EXPECT_EQ(store->GetInt("Followed on insta"), 1);
    EXPECT_EQ(store->GetInt("points"), 4) << "applied a second later";
    Seconds(1.0);
    EXPECT_EQ(store->GetInt("points"), 6);
    EXPECT_FALSE(Visible("shopPanel/btnFollow"));
    EXPECT_TRUE(Visible("shopPanel/followedBadge"));
    EXPECT_EQ(shop.followedInsta, !c.leavesApp) << "only a focus loss clears it";

    // Once followed, a later shop on another screen shows the badge, not the button.
    OpenCase(202);
    Press("btnShop");
    Frames(1);
    EXPECT_FALSE(Visible("shopPanel/btnFollow"));
    EXPECT_TRUE(Visible("shopPanel/followedBadge"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Follow,
    ::testing::Values(FollowCase{"the_app_opens", true, {"instagram://user?username=corvain.detective"}},
                      FollowCase{"nothing_takes_focus",
                                 false,
                                 {"instagram://user?username=corvain.detective",
                                  "https://www.instagram.com/corvain.detective/"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace corvain::testing
