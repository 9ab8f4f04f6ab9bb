#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/lifecycle_probe.hpp"
#include "engine/world.hpp"

namespace {

using engine::World;
using engine_test::Journal;
using engine_test::Probe;

constexpr double kFrame = 1.0 / 60.0;

// Frames until the next one in which something must run, as an idle window sees them: every
// frame is stepped (0), or that many may be passed over at once.
std::int64_t SkippableAfter(World& world) { return world.FramesUntilDue(kFrame); }

// Runs `frames` frames as an idle window would: the quiet ones passed over at once, the rest
// stepped. Returns the frames that were really stepped.
int RunIdling(World& world, std::int64_t frames) {
    int stepped = 0;
    const std::int64_t end = world.FrameCount() + frames;
    while (world.FrameCount() < end) {
        std::int64_t skip = world.FramesUntilDue(kFrame);
        if (skip < 0 || skip > end - world.FrameCount() - 1) skip = end - world.FrameCount() - 1;
        if (skip > 0) world.SkipQuietFrames(skip, kFrame);
        world.StepFrame(kFrame);
        ++stepped;
    }
    return stepped;
}

struct Step {
    enum Kind { Game, Real, Frames } kind;
    double amount;
};

// Notes the frame and game time after each wait of a chain.
engine::Sequence Chain(World& world, std::vector<Step> steps,
                       std::vector<std::pair<std::int64_t, double>>& ends) {
    for (const Step& s : steps) {
        if (s.kind == Step::Game) co_await engine::WaitSeconds{s.amount};
        if (s.kind == Step::Real) co_await engine::WaitRealSeconds{s.amount};
        if (s.kind == Step::Frames) co_await engine::WaitFrames{static_cast<int>(s.amount)};
        ends.emplace_back(world.FrameCount(), world.GameTime());
    }
}

struct ChainCase {
    const char* name;
    std::vector<Step> steps;
};

class QuietFrames : public ::testing::TestWithParam<ChainCase> {};

// Passing over the quiet frames ends every wait on the frame, and at the game time to the bit,
// that stepping each frame gives; the clocks stand apart, as after a trip to the background.
TEST_P(QuietFrames, SkippingThemEndsEveryWaitOnTheFrameSteppingGives) {
    auto run = [&](bool idle, int& stepped) {
        World world;
        world.Advance(2.0);
        world.EnterBackground();
        world.PassRealTime(30.0);
        world.EnterForeground();
        world.StepFrame(kFrame);
        std::vector<std::pair<std::int64_t, double>> ends;
        auto* host = world.CreateObject("host")->AddComponent<engine::Component>();
        host->StartSequence(Chain(world, GetParam().steps, ends));
        const std::int64_t frames = 400;
        if (idle) {
            stepped = RunIdling(world, frames);
        } else {
            for (std::int64_t i = 0; i < frames; ++i) world.StepFrame(kFrame);
            stepped = static_cast<int>(frames);
        }
        ends.emplace_back(world.FrameCount(), world.GameTime());
        return ends;
    };
    int stepped = 0, idled = 0;
    const auto each = run(false, stepped);
    const auto skipping = run(true, idled);
    ASSERT_EQ(each.size(), GetParam().steps.size() + 1);
    EXPECT_EQ(skipping, each);
    EXPECT_LT(idled, stepped / 4) << "the quiet frames were stepped one by one";
}

INSTANTIATE_TEST_SUITE_P(Waits, QuietFrames,
                         ::testing::Values(ChainCase{"GameSeconds", {{Step::Game, 1.0}, {Step::Game, 2.5}}},
                                           ChainCase{"RealSeconds", {{Step::Real, 0.75}, {Step::Real, 1.0}}},
                                           ChainCase{
                                               "FramesThenSeconds",
                                               {{Step::Frames, 30}, {Step::Game, 1.0}, {Step::Real, 1.5}}},
                                           ChainCase{"NothingWaiting", {}}),
                         [](const auto& p) { return std::string(p.param.name); });

// A component that says it animates.
class Coasting : public engine::Component {
public:
    bool moving = true;
    bool Animating() const override { return moving; }
};

struct Happening {
    const char* name;
    bool queued;  // takes effect in the next frame, rather than at once
    std::function<void(World&, engine::Object& host)> make;
};

class AfterSomethingHappens : public ::testing::TestWithParam<Happening> {};

// Whatever happens in a frame, the next two are stepped, so what polls its results sees them;
// after that an empty world may sleep as long as it likes.
TEST_P(AfterSomethingHappens, TheNextTwoFramesAreStepped) {
    Journal journal;
    World world;
    engine::Object* host = world.CreateObject("host");
    host->AddComponent<Probe>(journal, "p");
    for (int i = 0; i < 3; ++i) world.StepFrame(kFrame);
    ASSERT_EQ(SkippableAfter(world), -1) << "nothing waits and nothing happened";

    GetParam().make(world, *host);
    if (GetParam().queued) {
        EXPECT_EQ(SkippableAfter(world), 0);
        world.StepFrame(kFrame);
    }
    EXPECT_EQ(SkippableAfter(world), 0);
    world.StepFrame(kFrame);
    EXPECT_EQ(SkippableAfter(world), 0);
    world.StepFrame(kFrame);
    EXPECT_EQ(SkippableAfter(world), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Quiet, AfterSomethingHappens,
    ::testing::Values(Happening{"APostedCall", true, [](World& w, engine::Object&) { w.Post([] {}); }},
                      Happening{"APointerPress", false,
                                [](World& w, engine::Object&) {
                                    w.GetInput().SetPointer({10, 10}, true);
                                    w.StepFrame(kFrame);
                                    w.GetInput().SetPointer({10, 10}, false);
                                    w.StepFrame(kFrame);
                                }},
                      Happening{"AHiddenObject", false,
                                [](World&, engine::Object& host) { host.SetActive(false); }},
                      Happening{"ANewComponent", true,  // starts in the next frame
                                [](World& w, engine::Object&) {
                                    w.CreateObject("late")->AddComponent<engine::Component>();
                                }},
                      Happening{"ADestroy", true, [](World& w, engine::Object& host) { w.Destroy(&host); }},
                      Happening{"AFocusChange", false, [](World& w, engine::Object&) { w.SetFocus(false); }}),
    [](const auto& p) { return std::string(p.param.name); });

// What polls the real clock at frame end (an ad's load) asks for the frame it needs: an idle world
// passes the frames before it at once and steps that one, as stepping each frame would; an ask
// that is not made again is forgotten after the next frame.
TEST(QuietFrame, AWakeAtIsSteppedOnTheFrameItAsksFor) {
    auto run = [](bool idle, int& stepped) {
        World world;
        for (int i = 0; i < 3; ++i) world.StepFrame(kFrame);
        const double due = world.RealTime() + 1.3;
        std::int64_t heard = -1;
        engine::Subscription poll = world.onFrameEnd.Subscribe([&] {
            if (heard < 0 && world.RealTime() + 1e-9 >= due) heard = world.FrameCount();
            if (heard < 0) world.WakeAt(due);
        });
        world.StepFrame(kFrame);
        EXPECT_GT(SkippableAfter(world), 0);
        stepped = 200;
        if (idle) {
            stepped = RunIdling(world, 200);
        } else {
            for (int i = 0; i < 200; ++i) world.StepFrame(kFrame);
        }
        EXPECT_EQ(SkippableAfter(world), -1) << "the ask outlived its frame";
        return heard;
    };
    int stepped = 0, idled = 0;
    const std::int64_t each = run(false, stepped), skipping = run(true, idled);
    ASSERT_GT(each, 0);
    EXPECT_EQ(skipping, each);
    EXPECT_LT(idled, stepped / 4) << "the quiet frames were stepped one by one";
}

TEST(QuietFrame, AnAnimatingComponentKeepsEveryFrameStepped) {
    World world;
    auto* coasting = world.CreateObject("list")->AddComponent<Coasting>();
    for (int i = 0; i < 5; ++i) world.StepFrame(kFrame);
    EXPECT_EQ(SkippableAfter(world), 0);
    coasting->moving = false;
    EXPECT_EQ(SkippableAfter(world), -1);
    coasting->GetObject().SetActive(false);
    coasting->moving = true;
    world.StepFrame(kFrame);
    world.StepFrame(kFrame);
    EXPECT_EQ(SkippableAfter(world), -1) << "a hidden component's animation shows nowhere";
}

}  // namespace
