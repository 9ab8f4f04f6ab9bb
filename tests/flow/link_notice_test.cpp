#include "flow/link_notice.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

class LinkNoticeShown : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        store->SetInt("Episode 201 unlock", 1);
        store->SetInt("Initialized", 1);
        Open("MainMenu");
        game->Device().openOnDesktop = true;
    }
    void OpenPrivacyPolicy() {
        Press("btnSettings");
        Press("settingsPanel/btnPrivacy");
        Frames(1);
    }
};

// A link that nothing on the machine opens: a short notice above every screen says so, in the
// table's words, and goes by itself.
TEST_F(LinkNoticeShown, ALinkNothingOpensBringsAShortNoticeThatGoesByItself) {
    game->Device().opener = "/nonexistent/corvain-opener";
    OpenPrivacyPolicy();
    ASSERT_TRUE(Visible("linkNotice"));
    EXPECT_EQ(Text("linkNotice/message"), "The link could not be opened: no program on this computer opens it.");
    EXPECT_TRUE(world().Overlay()->FindChild("linkNotice")) << "above every screen";
    EXPECT_TRUE(Logged("could not open address https://"));
    Seconds(LinkNotice::kShownFor - 0.5);
    EXPECT_TRUE(Visible("linkNotice"));
    Seconds(0.6);
    EXPECT_FALSE(Visible("linkNotice"));
    // Again: the same notice comes back, for its whole time.
    Press("settingsPanel/btnSupport");
    Frames(1);
    EXPECT_TRUE(Visible("linkNotice"));
}

TEST_F(LinkNoticeShown, ALinkThatOpensBringsNoNotice) {
    game->Device().opener = "true";
    OpenPrivacyPolicy();
    // The opener runs on its own; a bounded wait for it to end.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(Visible("linkNotice"));
    ASSERT_FALSE(game->Device().opened.empty());
    EXPECT_EQ(game->Device().TakeFailedOpens(), std::vector<std::string>{});
}

}  // namespace
}  // namespace corvain::testing
