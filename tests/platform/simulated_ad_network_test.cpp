/*
 * Drives a simulated ad network over a real engine world and checks when ads load, what they put
 * on screen and how they leave. Time is simulated: the tests step frames, each a world step
 * followed by a network update, so a delay is a count of frames. An ad is created, loaded, and
 * shown once its load has ended; its callbacks bump local counters, while the overlay is looked up
 * in the world by object name. One test plays the same script twice, stepping each frame and then
 * skipping quiet ones, and compares what was seen.
 */
#include "platform/simulated_ad_network.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace platform {
namespace {

// The network over a bare world, stepped at 60 frames a second with the update at frame end.
class SimulatedNetwork : public ::testing::Test {
protected:
    void SetUp() override { Services::SetDevice(&device); }
    // Runs before the fixture's members are destroyed, so the device is still alive when it is
    // handed back.
    void TearDown() override { Services::Release(nullptr, &device, nullptr); }
    // The network updates after the world has stepped, so it sees that frame's time and presses.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.StepFrame(1.0 / 60);
            network.Update();
        }
    }
    // The cast truncates, so half a frame is added to round to the nearest one: 0.45 s gives 27
    // frames even if the product lands a hair under 27.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Presses a visible control by name as a tap would, once its press guard is over.
    bool Press(const std::string& name) {
        engine::Object* o = world.Find(name);
        if (!o) return false;
        // The named object must carry a Button, since the guard check dereferences it.
        auto* button = o->GetComponent<engine::Button>();
        // Waiting steps real frames, so a press can use up simulated time. The cap of 60 frames,
        // one second, keeps a guard that does not end from hanging the test.
        for (int frames = 0; world.PressGuarded(*button) && frames < 60; ++frames) Frames(1);
        // The press is only queued here; the frame after it lets the world and then the network
        // act on it.
        world.QueuePress(button);
        Frames(1);
        return true;
    }

    LocalDevice device;
    engine::World world;
    // Declared after the world it is built on, so it is constructed later and destroyed first.
    SimulatedAdNetwork network{world};
};

// One row of the load table: how the network is set up, and the text its failure message must
// contain, if it is to fail.
struct LoadCase {
    const char* name;
    double fill, delay;
    bool unitFails;
    std::optional<std::string> error;  // nothing: it loads
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class Loading : public SimulatedNetwork, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loading, ALoadEndsAfterItsDelayWithTheOutcomeItWasSetFor) {
    const LoadCase& c = GetParam();
    network.Config().fill = c.fill;
    network.Config().delay = c.delay;
    if (c.unitFails) network.Config().failingUnits.insert("unit-x");
    auto ad = network.CreateInterstitialAd("unit-x");
    int loaded = 0;
    std::string failure;
    ad->OnAdLoaded = [&] { ++loaded; };
    ad->OnAdFailedToLoad = [&](const std::string& message) { failure = message; };
    ad->LoadAd({});
    // Stops three frames short of the delay, then steps six: a 0.5 s load is checked at frame 27
    // and at frame 33, on either side of frame 30.
    Seconds(c.delay - 0.05);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(failure.empty());
    Seconds(0.1);
    EXPECT_EQ(ad->IsLoaded(), !c.error);
    EXPECT_EQ(loaded, c.error ? 0 : 1);
    if (c.error) {
        EXPECT_NE(failure.find(*c.error), std::string::npos) << failure;
    }
}

// The failing unit keeps a fill of 1, so its failure has to come from the unit list, and its text
// tells it apart from a plain no fill.
INSTANTIATE_TEST_SUITE_P(Table, Loading,
                         ::testing::Values(LoadCase{"fills", 1, 0.5, false, std::nullopt},
                                           LoadCase{"slow", 1, 2, false, std::nullopt},
                                           LoadCase{"no_fill", 0, 0.5, false, "Simulated no fill"},
                                           LoadCase{"failing_unit", 1, 0.5, true, "unit-x is set to fail"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SimulatedNetwork, AnInterstitialCoversTheScreenUntilItsCloseControlAppearsAndIsPressed) {
    auto ad = network.CreateInterstitialAd("i");
    int opened = 0, closed = 0;
    ad->OnAdOpening = [&] { ++opened; };
    ad->OnAdClosed = [&] { ++closed; };
    ad->LoadAd({});
    // 36 frames, which must outlast the network's default load delay, as this test leaves the
    // configuration alone.
    Seconds(0.6);
    ad->Show();
    // No frame is stepped after Show, so the opening callback and the overlay must both come from
    // the call itself.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(network.ShowingAd(), static_cast<const void*>(ad.get()));
    ASSERT_NE(world.Find("adInterstitial"), nullptr);
    ASSERT_NE(world.Find("txtTestAd"), nullptr);
    EXPECT_EQ(world.Find("txtTestAd")->GetComponent<engine::Label>()->text, "Test Ad: interstitial");
    EXPECT_FALSE(ad->IsLoaded()) << "shown once";
    // Frame 54 of the showing is too early for the close control; twelve more reach 66, past the
    // 60 of the first second.
    Seconds(0.9);
    EXPECT_FALSE(network.PressClose()) << "no close control in the first second";
    EXPECT_EQ(world.Find("btnCloseAd"), nullptr);
    Seconds(0.2);
    ASSERT_TRUE(Press("btnCloseAd"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(network.ShowingAd(), nullptr);
    Frames(1);
    EXPECT_EQ(world.Find("adInterstitial"), nullptr);
}

TEST_F(SimulatedNetwork, ARewardedVideoPaysAfterFiveSecondsAndSkippingEarlierPaysNothing) {
    auto ad = network.CreateRewardedAd("r");
    int rewards = 0, closed = 0;
    ad->OnUserEarnedReward = [&](double) { ++rewards; };
    ad->OnAdClosed = [&] { ++closed; };
    ad->LoadAd({});
    Seconds(0.6);
    ad->Show();
    ASSERT_TRUE(network.ShowingRewarded());
    EXPECT_EQ(world.Find("txtCountdown")->GetComponent<engine::Label>()->text, "Reward in 5 s");
    // 294 frames, just short of the 300 that earn the reward; the next twelve cross that point.
    Seconds(4.9);
    EXPECT_EQ(rewards, 0);
    Seconds(0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(network.RewardEarned());
    EXPECT_EQ(world.Find("btnSkipAd"), nullptr);
    ASSERT_TRUE(Press("btnCloseAd"));
    EXPECT_EQ(closed, 1);

    // The same ad object is loaded and shown again, and the counters run on from 1.
    ad->LoadAd({});
    Seconds(0.6);
    ad->Show();
    Seconds(2);
    ASSERT_TRUE(Press("btnSkipAd"));
    // Runs well past the five-second mark, counted from Show, to prove that the skipped countdown
    // does not go on and pay later.
    Seconds(5);
    EXPECT_EQ(rewards, 1) << "skipped: no second reward";
    EXPECT_EQ(closed, 2);
}

// A window asleep between frames steps only the frames the network asks for: each load's end, the
// interstitial's close control and every second of the rewarded countdown come on the frame that
// stepping each frame gives them.
TEST(SimulatedNetworkIdle, AnIdleWindowSeesEveryChangeOfAnAdOnItsFrame) {
    // Plays one script up to frame 600 and returns each change on screen with its frame number;
    // stepped counts the frames really stepped. The callbacks chain the ads: the interstitial
    // shows when loaded, and its closing loads the rewarded ad, which shows in turn.
    auto play = [](bool idle, int& stepped) {
        engine::World own;
        SimulatedAdNetwork ads{own};
        auto interstitial = ads.CreateInterstitialAd("i");
        auto rewarded = ads.CreateRewardedAd("r");
        std::vector<std::pair<std::int64_t, std::string>> seen;
        std::string last;
        interstitial->OnAdLoaded = [&] { interstitial->Show(); };
        interstitial->OnAdClosed = [&] { rewarded->LoadAd({}); };
        rewarded->OnAdLoaded = [&] { rewarded->Show(); };
        auto frame = [&] {
            own.StepFrame(1.0 / 60);
            ads.Update();
            ++stepped;
            // A text snapshot of the ad controls present, with label text where there is one, such
            // as "txtCountdown=Reward in 5 s ".
            std::string now;
            for (const char* name : {"adInterstitial", "btnCloseAd", "txtCountdown"})
                if (engine::Object* o = own.Find(name)) {
                    const auto* label = o->GetComponent<engine::Label>();
                    now += std::string(name) + (label ? "=" + label->text : "") + " ";
                }
            // Records a snapshot only when it differs from the previous one; the assignment inside
            // the call stores it for the next comparison.
            if (now != last) seen.emplace_back(own.FrameCount(), last = now);
        };
        interstitial->LoadAd({});
        while (own.FrameCount() < 600) {
            if (ads.ShowingAd() == static_cast<const void*>(interstitial.get()) && own.Find("btnCloseAd"))
                ads.PressClose();
            std::int64_t skip = idle ? own.FramesUntilDue(1.0 / 60) : 0;
            // A negative answer is taken as nothing due, so the run jumps towards the end: from
            // frame 400 it skips 199.
            if (skip < 0) skip = 600 - own.FrameCount() - 1;
            // The cap leaves at least one frame to step, so a far-off due time cannot carry the
            // run past frame 600.
            if (skip > 0)
                own.SkipQuietFrames(std::min<std::int64_t>(skip, 600 - own.FrameCount() - 1), 1.0 / 60);
            frame();
        }
        return seen;
    };
    int each = 0, idled = 0;
    const auto stepping = play(false, each), sleeping = play(true, idled);
    // Two empty records would also compare equal, so the stepped run must first prove that it saw
    // the whole script.
    ASSERT_GE(stepping.size(), 8u) << "shown, closable, closed, then five seconds counted down";
    EXPECT_EQ(sleeping, stepping);
    EXPECT_LT(idled, each / 4) << "every frame was stepped";
}

TEST_F(SimulatedNetwork, OneFullScreenAdAtATimeAndADestroyedAdTakesItsOverlayAlong) {
    auto first = network.CreateInterstitialAd("a");
    auto second = network.CreateRewardedAd("b");
    first->LoadAd({});
    second->LoadAd({});
    Seconds(0.6);
    first->Show();
    // Refused while the first ad is up, without using up the second ad's load.
    second->Show();
    EXPECT_FALSE(network.ShowingRewarded());
    EXPECT_TRUE(second->IsLoaded()) << "it did not show, so it stays loaded";
    // Destroying the ad object clears the network's state and the overlay at once, with no frame
    // in between.
    first.reset();
    EXPECT_EQ(network.ShowingAd(), nullptr);
    EXPECT_EQ(world.Find("adInterstitial"), nullptr);
}

// The strip keeps the bottom of the screen for itself while it shows: the canvas shrinks to the
// screen above it, and comes back whole when the strip goes.
TEST_F(SimulatedNetwork, TheBannerKeepsTheBottomOfTheScreenOnceLoadedAndOnlyBetweenShowAndHide) {
    AdSize size = network.PortraitAnchoredAdaptiveBannerAdSize(360);
    EXPECT_EQ(size.width, 360);
    EXPECT_EQ(size.height, 54);
    auto banner = network.CreateBannerView("b", size, AdPosition::Bottom);
    // 360 units across 1080 pixels is a scale of 3, so the height of 54 becomes the 162 pixels
    // used below.
    EXPECT_FLOAT_EQ(banner->GetWidthInPixels(), 1080);
    banner->LoadAd({});
    // Showing before the load ends is remembered: the strip appears after the wait without a
    // second Show.
    banner->Show();
    EXPECT_FALSE(network.BannerShown()) << "nothing to show before it loads";
    EXPECT_EQ(world.BottomBand(), 0);
    Seconds(0.6);
    EXPECT_TRUE(network.BannerShown());
    const engine::Rect canvas{{0, 0}, {1080, 1920}};
    engine::Rect strip = world.CanvasToScreen(world.Find("adBanner")->WorldRect());
    EXPECT_NEAR(strip.min.x, 0, 0.5);
    EXPECT_NEAR(strip.max.x, 1080, 0.5);
    EXPECT_NEAR(strip.min.y, 1920 - 162, 0.5);
    EXPECT_NEAR(strip.max.y, 1920, 0.5);
    // The canvas fits the 1758 pixels above it: scaled to 0.9156, centred across.
    engine::Rect above = world.CanvasToScreen(canvas);
    EXPECT_NEAR(above.max.y, 1758, 0.5);
    EXPECT_NEAR(above.min.y, 0, 0.5);
    EXPECT_NEAR(above.Size().x, 1080 * 1758 / 1920.0, 0.5);
    EXPECT_NEAR(above.min.x, (1080 - above.Size().x) / 2, 0.5);

    // A taller screen: the strip follows the bottom edge at the next frame.
    world.SetScreenSize({1080, 2400});
    Frames(1);
    strip = world.CanvasToScreen(world.Find("adBanner")->WorldRect());
    EXPECT_NEAR(strip.min.y, 2400 - 162, 0.5);
    // 2238 pixels remain above the strip and the canvas needs 1920 at full width, so the spare 318
    // is split in two and the canvas ends at 2238 - 159 = 2079.
    EXPECT_NEAR(world.CanvasToScreen(canvas).max.y, 2400 - 162 - (2400 - 162 - 1920) / 2.0, 0.5);

    banner->Hide();
    EXPECT_FALSE(network.BannerShown());
    EXPECT_EQ(world.BottomBand(), 0);
    EXPECT_NEAR(world.CanvasToScreen(canvas).Size().y, 1920, 0.5);
    // Hiding keeps the loaded banner, so showing it again takes the band back at once, with no new
    // load.
    banner->Show();
    EXPECT_EQ(world.BottomBand(), 162);
    banner->Destroy();
    EXPECT_EQ(world.Find("adBanner"), nullptr);
    EXPECT_EQ(world.BottomBand(), 0);
}

}  // namespace
}  // namespace platform
