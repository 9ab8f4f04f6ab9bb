#include "engine/event.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/lifecycle_probe.hpp"
#include "engine/world.hpp"

namespace {

using engine::Event;
using engine::World;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;

TEST(Event, AddRaiseRemove) {
    Event<int> changed;
    int a = 0, b = 0;
    std::vector<int> seenByA, seenByB;
    changed.Add(&a, [&](int v) { seenByA.push_back(v); });
    changed.Add(&b, [&](int v) { seenByB.push_back(v); });
    EXPECT_TRUE(changed.HasSubscribers());

    changed.Raise(5);
    changed.Remove(&a);
    changed.Raise(6);
    changed.Remove(&a);  // twice, or never added: harmless
    changed.Remove(&seenByA);
    EXPECT_TRUE(changed.HasSubscribers());
    changed.Remove(&b);
    EXPECT_FALSE(changed.HasSubscribers());
    changed.Raise(7);

    EXPECT_THAT(seenByA, ElementsAre(5));
    EXPECT_THAT(seenByB, ElementsAre(5, 6));
}

TEST(Event, RemoveTakesEveryHandlerOfThatOwner) {
    Event<> tick;
    int owner = 0, other = 0, calls = 0, otherCalls = 0;
    tick.Add(&owner, [&] { ++calls; });
    tick.Add(&owner, [&] { ++calls; });
    tick.Add(&other, [&] { ++otherCalls; });
    tick.Raise();
    tick.Remove(&owner);
    tick.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(otherCalls, 2);
}

TEST(Event, RaisingWithNoSubscriberDoesNothing) {
    Event<int> neverJoined;
    EXPECT_FALSE(neverJoined.HasSubscribers());
    neverJoined.Raise(1);

    Event<int> cleared;
    int calls = 0;
    cleared.Add(&calls, [&](int) { ++calls; });
    cleared.Clear();
    EXPECT_FALSE(cleared.HasSubscribers());
    cleared.Raise(1);
    EXPECT_EQ(calls, 0);
}

TEST(Event, HandlerMayRemoveItselfOrAddOthersDuringRaise) {
    Event<> shown;
    int selfRemover = 0, next = 0, late = 0;
    std::vector<const char*> calls;
    shown.Add(&selfRemover, [&] {
        calls.push_back("selfRemover");
        shown.Remove(&selfRemover);
        shown.Add(&late, [&] { calls.push_back("late"); });
    });
    shown.Add(&next, [&] { calls.push_back("next"); });

    // This raise still reaches everyone it started with, and nobody added during it.
    shown.Raise();
    EXPECT_THAT(calls, ElementsAre("selfRemover", "next"));
    calls.clear();
    shown.Raise();
    EXPECT_THAT(calls, ElementsAre("next", "late"));
}

TEST(Event, ConcurrentAddRemoveRaiseKeepsEveryOtherSubscriber) {
    Event<> ping;
    constexpr int kSteady = 4;
    constexpr int kJoiners = 64;
    constexpr int kRounds = 2000;
    std::array<std::atomic<int>, kSteady> steadyCalls{};
    std::array<int, kSteady> steadyOwners{};
    for (int i = 0; i < kSteady; ++i) ping.Add(&steadyOwners[i], [&steadyCalls, i] { ++steadyCalls[i]; });

    std::atomic<int> joinerCalls{0};
    std::array<int, kJoiners> joinerOwners{};
    std::atomic<int> raises{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // Two threads churn their own subscribers in and out.
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&] {
            int mine = 0;
            while (!go) std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                ping.Add(&mine, [] {});
                ping.Remove(&mine);
            }
        });
    // One joins for good while the others churn.
    threads.emplace_back([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < kJoiners; ++i) ping.Add(&joinerOwners[i], [&] { ++joinerCalls; });
    });
    // And one raises all the while.
    threads.emplace_back([&] {
        while (!go) std::this_thread::yield();
        for (int round = 0; round < kRounds; ++round) {
            ping.Raise();
            ++raises;
        }
    });
    go = true;
    for (auto& thread : threads) thread.join();

    // Every raise reached every steady subscriber: none was dropped mid-way.
    for (int i = 0; i < kSteady; ++i) EXPECT_EQ(steadyCalls[i].load(), raises.load()) << "steady " << i;

    for (auto& calls : steadyCalls) calls = 0;
    joinerCalls = 0;
    ping.Raise();
    for (int i = 0; i < kSteady; ++i) EXPECT_EQ(steadyCalls[i].load(), 1) << "steady " << i;
    EXPECT_EQ(joinerCalls.load(), kJoiners);
}

TEST(MainThreadQueue, PostFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    Journal journal;
    World world;
    world.CreateObject("screen")->AddComponent<Probe>(journal, "p");
    journal.Take();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::int64_t ranInFrame = -1;

    std::thread pusher([&] {
        world.Post([&] {
            ranOn = std::this_thread::get_id();
            ranInFrame = world.FrameCount();
            journal.Add("posted");
        });
    });
    pusher.join();
    EXPECT_EQ(ranInFrame, -1);

    world.StepFrame(1.0 / 60);
    EXPECT_THAT(journal.Take(), ElementsAre("posted", "p.start", "p.frame"));
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(ranInFrame, 1);
}

TEST(MainThreadQueue, PostDuringAFrameWaitsForTheNext) {
    Journal journal;
    World world;
    auto* probe = world.CreateObject("screen")->AddComponent<Probe>(journal, "p");
    probe->onFrame = [&](Probe& self) {
        if (self.frames == 1) world.Post([&] { journal.Add("posted"); });
    };
    world.StepFrame(1.0 / 60);
    EXPECT_THAT(journal.Take(), ElementsAre("p.create", "p.show", "p.start", "p.frame"));
    world.StepFrame(1.0 / 60);
    EXPECT_THAT(journal.Take(), ElementsAre("posted", "p.frame"));
}

TEST(MainThreadQueue, PostsFromManyThreadsAllRunOnce) {
    World world;
    constexpr int kThreads = 4;
    constexpr int kPosts = 250;
    int ran = 0;  // only touched on the main thread
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i) world.Post([&] { ++ran; });
        });
    for (auto& thread : threads) thread.join();
    world.StepFrame(1.0 / 60);
    EXPECT_EQ(ran, kThreads * kPosts);
    world.StepFrame(1.0 / 60);
    EXPECT_EQ(ran, kThreads * kPosts);
}

}  // namespace
