/*
 * Runs coroutine sequences inside a simulated World and checks on which frame they resume, which
 * clock they follow and what ends them. The helper coroutines leave their trace in a Journal or in
 * a frame number held by the test, because a suspended coroutine can't be looked into. A test
 * starts one with StartSequence() on a component, moves time with StepFrame(), Advance() or
 * PassRealTime(), then reads the trace. Taking the journal also empties it, so each expectation
 * covers just the steps since the one before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/lifecycle_probe.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::World;
using engine_test::ErrorsSince;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr double kFrame = 1.0 / 60.0;

// Leaves resumedAt untouched until the wait ends, so a caller can preset -1 and poll for a change.
// Both references are kept across the suspension and must outlive the sequence's last step.
engine::Sequence RecordResumeFrame(World& world, double seconds, std::int64_t& resumedAt) {
    co_await engine::WaitSeconds{seconds};
    resumedAt = world.FrameCount();
}

// Writes "step0", waits, "step1", waits ... so a test sees exactly which steps ran.
engine::Sequence Steps(Journal& journal, std::vector<double> waits) {
    // The waits were taken by value, so the list lives in the coroutine's frame; a reference to
    // the temporary that callers pass would dangle after the first suspension.
    for (std::size_t i = 0; i < waits.size(); ++i) {
        journal.Add("step" + std::to_string(i));
        co_await engine::WaitSeconds{waits[i]};
    }
    // Runs after the last wait, so n waits give n + 1 entries: {1.0, 1.0} writes step0, step1 and
    // step2.
    journal.Add("step" + std::to_string(waits.size()));
}

struct ResumeCase {
    const char* name;
    double fps;
    double seconds;
    double advanceFirst;  // game time already passed when the sequence starts
    bool fromOnStart;     // started inside a frame rather than between frames
    std::int64_t frames;  // frames after the starting one until it resumes
};

class WaitSecondsResume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(WaitSecondsResume, ResumesOnExactlyTheDueFrame) {
    const ResumeCase& c = GetParam();
    Journal journal;
    World world;
    world.Advance(c.advanceFirst, 1.0 / c.fps);
    std::int64_t startedAt = -1;
    std::int64_t resumedAt = -1;
    auto* probe = world.CreateObject("host")->AddComponent<Probe>(journal, "p");
    auto start = [&](Probe& self) {
        startedAt = world.FrameCount();
        self.StartSequence(RecordResumeFrame(world, c.seconds, resumedAt));
    };
    if (c.fromOnStart) {
        // Setting the hook after AddComponent() works because the probe starts later, inside the
        // first StepFrame() below.
        probe->onStart = start;
    } else {
        start(*probe);
    }

    // Stops after ten seconds of frames, 600 at 60 a second, so a sequence that never resumes
    // fails the next assertion instead of hanging the run.
    for (int i = 0; i < 10 * c.fps && resumedAt < 0; ++i) world.StepFrame(1.0 / c.fps);
    ASSERT_GE(resumedAt, 0);
    EXPECT_EQ(resumedAt - startedAt, c.frames);
}

// The frame count is seconds times fps, 0.5 x 60 = 30 for instance, except that a wait of zero
// takes one frame: a wait doesn't finish in the frame it began.
INSTANTIATE_TEST_SUITE_P(Sequence, WaitSecondsResume,
                         ::testing::Values(ResumeCase{"OneSecondAt60", 60, 1.0, 0, false, 60},
                                           ResumeCase{"OneSecondAt60FromOnStart", 60, 1.0, 0, true, 60},
                                           ResumeCase{"OneSecondAt60AfterTenSeconds", 60, 1.0, 10.25, false,
                                                      60},
                                           ResumeCase{"HalfSecondAt60", 60, 0.5, 0, true, 30},
                                           ResumeCase{"OneSecondAt30", 30, 1.0, 0, false, 30},
                                           ResumeCase{"ZeroStillWaitsAFrame", 60, 0.0, 0, true, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

engine::Sequence WaitOnClock(Journal& journal, bool real, double seconds) {
    if (real) {
        co_await engine::WaitRealSeconds{seconds};
    } else {
        co_await engine::WaitSeconds{seconds};
    }
    journal.Add(real ? "real done" : "game done");
}

TEST(Sequence, RealTimeWaitRunsOnThroughTheBackgroundButGameTimeStandsStill) {
    Journal journal;
    World world;
    auto* host = world.CreateObject("host")->AddComponent<engine::Component>();
    host->StartSequence(WaitOnClock(journal, true, 5.0));
    host->StartSequence(WaitOnClock(journal, false, 5.0));
    world.StepFrame(kFrame);

    world.EnterBackground();
    world.PassRealTime(10.0);
    world.StepFrame(kFrame);  // a background tick moves only real time
    world.EnterForeground();
    // The real wait is overdue by now, over 10 s having passed for its 5, yet the background tick
    // resumed no sequence.
    EXPECT_THAT(journal.Take(), IsEmpty());
    EXPECT_NEAR(world.GameTime(), kFrame, 1e-9);

    // The first foreground frame picks up the overdue real wait. It also brings game time to two
    // frames, which is why three are taken off the five seconds next: that ends one frame short.
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("real done"));

    // The game wait still needs its full five seconds of frames.
    world.Advance(5.0 - 3 * kFrame);
    EXPECT_THAT(journal.Take(), IsEmpty());
    world.StepFrame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("game done"));
}

// A chain of waits of each kind, each on its own clock; the clocks stand apart, as after a
// trip to the background, so a wait measured or chained on the wrong one ends at the wrong frame.
struct Wait {
    enum Kind { Game, Real, Frames } kind;
    double amount;
};

// Each wait starts when the one before it ends, so its due time has to be read from its own clock
// at that moment. The loop's reference stays valid across suspensions because the vector is the
// coroutine's own copy.
engine::Sequence WaitInTurn(World& world, std::vector<Wait> waits, std::int64_t& endedAt) {
    for (const Wait& w : waits) {
        if (w.kind == Wait::Game) co_await engine::WaitSeconds{w.amount};
        if (w.kind == Wait::Real) co_await engine::WaitRealSeconds{w.amount};
        // Frame counts share the double field with the seconds and are truncated to whole frames
        // here.
        if (w.kind == Wait::Frames) co_await engine::WaitFrames{static_cast<int>(w.amount)};
    }
    endedAt = world.FrameCount();
}

struct ChainCase {
    const char* name;
    std::vector<Wait> waits;
    std::int64_t frames;  // from the start to the end of the chain, at 60 frames a second
};

class WaitChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(WaitChain, EndsOnTheFrameItsClocksGive) {
    World world;
    // Drives the clocks 30 seconds apart: about 2 s of game time against 32 s of real time. A real
    // wait checked against game time would then need some 1860 frames, and a game wait checked
    // against real time would end far too early.
    world.Advance(2.0);
    world.EnterBackground();
    world.PassRealTime(30.0);
    world.EnterForeground();
    world.StepFrame(kFrame);
    ASSERT_GT(world.RealTime(), world.GameTime() + 29);

    std::int64_t endedAt = -1;
    auto* host = world.CreateObject("host")->AddComponent<engine::Component>();
    const std::int64_t startedAt = world.FrameCount();
    host->StartSequence(WaitInTurn(world, GetParam().waits, endedAt));
    for (int i = 0; i < 600 && endedAt < 0; ++i) world.StepFrame(kFrame);
    ASSERT_GE(endedAt, 0) << "never ended";
    EXPECT_EQ(endedAt - startedAt, GetParam().frames);
}

// Mixed chains add up as frames: 0.5 s and 0.5 s give 30 + 30 = 60, and 10 frames plus 0.5 s give
// 40, so no frame is lost at a hand-over between kinds.
INSTANTIATE_TEST_SUITE_P(
    Sequence, WaitChain,
    ::testing::Values(ChainCase{"RealTimeWaitAfterTheBackground", {{Wait::Real, 1.0}}, 60},
                      ChainCase{"GameTimeWaitAfterARealTimeOne", {{Wait::Real, 0.5}, {Wait::Game, 0.5}}, 60},
                      ChainCase{"RealTimeWaitAfterAGameTimeOne", {{Wait::Game, 0.5}, {Wait::Real, 0.5}}, 60},
                      ChainCase{"ThreeFrames", {{Wait::Frames, 3}}, 3},
                      ChainCase{"ZeroFramesStillWaitsOne", {{Wait::Frames, 0}}, 1},
                      ChainCase{"FramesThenGameTime", {{Wait::Frames, 10}, {Wait::Game, 0.5}}, 40}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Sequence, StartedSequenceRunsAtOnceUpToItsFirstWait) {
    Journal journal;
    World world;
    auto* host = world.CreateObject("host")->AddComponent<engine::Component>();
    host->StartSequence(Steps(journal, {1.0, 1.0}));
    EXPECT_THAT(journal.Take(), ElementsAre("step0"));
    world.Advance(1.0);
    EXPECT_THAT(journal.Take(), ElementsAre("step1"));
    world.Advance(1.0);
    EXPECT_THAT(journal.Take(), ElementsAre("step2"));
}

// The ways a sequence's owner can end it; none of them may let a later step run.
enum class Ending { HideObject, HideParent, DestroyAtFrameEnd, DestroyNow, DestroyParent, StopSequences };

class SequenceEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(SequenceEnding, EndsWithoutItsRemainingSteps) {
    Journal journal;
    World world;
    Object* parent = world.CreateObject("parent");
    Object* object = world.CreateObject("object", parent);
    auto* host = object->AddComponent<engine::Component>();
    // Some endings destroy these objects, so later access goes through Ref, which turns false once
    // its target is gone; the raw pointers would dangle.
    engine::Ref<Object> objectRef(object), parentRef(parent);
    host->StartSequence(Steps(journal, {1.0, 1.0, 1.0}));
    world.Advance(1.0);
    EXPECT_THAT(journal.Take(), ElementsAre("step0", "step1"));

    switch (GetParam()) {
        case Ending::HideObject:
            object->SetActive(false);
            break;
        case Ending::HideParent:
            parent->SetActive(false);
            break;
        case Ending::DestroyAtFrameEnd:
            world.Destroy(object);
            break;
        case Ending::DestroyNow:
            world.DestroyNow(object);
            break;
        case Ending::DestroyParent:
            world.DestroyNow(parent);
            break;
        case Ending::StopSequences:
            host->StopSequences();
            break;
    }
    // Gives a destroy that is deferred to the frame's end time to happen before the references are
    // tested.
    world.StepFrame(kFrame);
    // Shown again, an ended sequence stays ended.
    if (objectRef) objectRef->SetActive(true);
    if (parentRef) parentRef->SetActive(true);
    world.Advance(5.0);
    EXPECT_THAT(journal.Take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sequence, SequenceEnding,
                         ::testing::Values(Ending::HideObject, Ending::HideParent, Ending::DestroyAtFrameEnd,
                                           Ending::DestroyNow, Ending::DestroyParent, Ending::StopSequences),
                         [](const auto& p) {
                             switch (p.param) {
                                 case Ending::HideObject:
                                     return "HideObject";
                                 case Ending::HideParent:
                                     return "HideParent";
                                 case Ending::DestroyAtFrameEnd:
                                     return "DestroyAtFrameEnd";
                                 case Ending::DestroyNow:
                                     return "DestroyNow";
                                 case Ending::DestroyParent:
                                     return "DestroyParent";
                                 case Ending::StopSequences:
                                     return "StopSequences";
                             }
                             return "Unknown";
                         });

// Hiding ends the sequence but doesn't cut the running step: the code after SetActive(false) still
// runs, up to the next co_await.
engine::Sequence HideOwnObjectMidStep(Journal& journal, Object& self, bool waitFirst) {
    if (waitFirst) co_await engine::WaitSeconds{0.5};
    journal.Add("before hide");
    self.SetActive(false);
    journal.Add("rest of the step");
    co_await engine::WaitSeconds{0.5};
    journal.Add("after the wait");
}

engine::Sequence DestroyOwnObjectMidStep(Journal& journal, Object& self) {
    co_await engine::WaitSeconds{0.5};
    // From here on self is gone and must not be touched; the journal belongs to the test and may
    // still be written. The coroutine's frame has to survive until it suspends, or the rest of
    // this step would run on freed memory.
    self.GetWorld().DestroyNow(&self);
    journal.Add("rest of the step");
    co_await engine::WaitSeconds{0.5};
    journal.Add("after the wait");
}

TEST(Sequence, HidingItsOwnObjectStopsAtTheNextWait) {
    // Hidden from its first step (inside StartSequence) or from a later one (inside a frame).
    for (bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "after a wait" : "in the first step");
        Journal journal;
        World world;
        Object* object = world.CreateObject("object");
        auto* host = object->AddComponent<engine::Component>();
        host->StartSequence(HideOwnObjectMidStep(journal, *object, waitFirst));
        // With waitFirst the hide happens at 0.5 s. Without it the hide has already happened in
        // StartSequence(), and this half second is when the second wait would have ended.
        world.Advance(0.5);
        EXPECT_THAT(journal.Take(), ElementsAre("before hide", "rest of the step"));
        object->SetActive(true);
        world.Advance(2.0);
        EXPECT_THAT(journal.Take(), IsEmpty());
    }
}

TEST(Sequence, DestroyingItsOwnObjectStopsAtTheNextWait) {
    Journal journal;
    World world;
    Object* object = world.CreateObject("object");
    auto* host = object->AddComponent<engine::Component>();
    host->StartSequence(DestroyOwnObjectMidStep(journal, *object));
    world.Advance(2.0);
    EXPECT_THAT(journal.Take(), ElementsAre("rest of the step"));
}

// Unlike a sequence, a delayed call ignores whether its object is shown, but it is dropped when
// the object is destroyed.
TEST(Sequence, InvokeSurvivesHidingButDiesWithDestroy) {
    World world;
    Object* object = world.CreateObject("object");
    auto* host = object->AddComponent<engine::Component>();
    int calls = 0;
    host->Invoke(1.0, [&] { ++calls; });
    object->SetActive(false);
    world.Advance(1.0 - kFrame);
    EXPECT_EQ(calls, 0);
    world.StepFrame(kFrame);
    EXPECT_EQ(calls, 1);

    // Delayed calls may also be set up while hidden.
    host->Invoke(1.0, [&] { ++calls; });
    world.Advance(1.0);
    EXPECT_EQ(calls, 2);

    host->Invoke(1.0, [&] { ++calls; });
    world.Destroy(object);
    world.Advance(3.0);
    EXPECT_EQ(calls, 2);
}

TEST(Sequence, StartOnAHiddenObjectDoesNotRunAndLogsAnError) {
    Journal journal;
    World world;
    Object* parent = world.CreateObject("parent");
    Object* object = world.CreateObject("HintPanel", parent);
    auto* host = object->AddComponent<engine::Component>();
    // Just the parent is switched off, so the start has to be refused because of an ancestor and
    // not the object's own flag.
    parent->SetActive(false);

    std::size_t from = engine::Log::LineCount();
    host->StartSequence(Steps(journal, {1.0}));
    EXPECT_THAT(ErrorsSince(from), ElementsAre(HasSubstr("HintPanel")));
    EXPECT_THAT(journal.Take(), IsEmpty());

    parent->SetActive(true);
    world.Advance(2.0);
    EXPECT_THAT(journal.Take(), IsEmpty());
}

}  // namespace
