/*
 * Exercises callbacks that join an Event and callbacks posted to a World. Raise calls the handlers
 * joined at that moment, and the Subscription handed back by Subscribe decides how long a handler
 * stays: resetting, overwriting or destroying it cuts the handler. Listener leaves that to the
 * engine by joining through its Component base, so being destroyed or hidden does the cutting. The
 * queue tests call Post from other threads or from inside a frame, then check which StepFrame runs
 * the callback and on which thread.
 */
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

TEST(Event, ASubscriptionHearsUntilItIsResetOrGone) {
    Event<int> changed;
    std::vector<int> seenByA, seenByB;
    // The handle has to be kept in a variable: its destructor cuts the handler, so a discarded
    // result would leave nobody joined.
    engine::Subscription a = changed.Subscribe([&](int v) { seenByA.push_back(v); });
    {
        engine::Subscription b = changed.Subscribe([&](int v) { seenByB.push_back(v); });
        EXPECT_TRUE(changed.HasSubscribers());
        changed.Raise(5);
        a.Reset();
        EXPECT_FALSE(a.Active());
        // A is out by now and b leaves at the end of the block, so 5 reaches both, 6 reaches b
        // alone and 7 reaches nobody.
        changed.Raise(6);
        a.Reset();  // twice: harmless
        EXPECT_TRUE(b.Active());
    }
    EXPECT_FALSE(changed.HasSubscribers());
    changed.Raise(7);

    EXPECT_THAT(seenByA, ElementsAre(5));
    EXPECT_THAT(seenByB, ElementsAre(5, 6));
}

TEST(Event, MovingASubscriptionKeepsItAndAssigningOverOneCutsIt) {
    Event<> tick;
    int first = 0, second = 0;
    engine::Subscription held = tick.Subscribe([&] { ++first; });
    // The handler stays joined through the move and only the handle changes hands, so the raise
    // below still counts in first while held reads as inactive.
    engine::Subscription moved = std::move(held);
    EXPECT_FALSE(held.Active());
    tick.Raise();
    // Assigning cuts the subscription that moved held before, so the second raise goes to the new
    // handler alone and both counters end at 1.
    moved = tick.Subscribe([&] { ++second; });
    tick.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // A subscription outliving its event is inert.
    engine::Subscription orphan;
    {
        // The event dies before the handle here, so the later Reset has to cope with an event that
        // no longer exists.
        Event<> shortLived;
        orphan = shortLived.Subscribe([] {});
        EXPECT_TRUE(orphan.Active());
    }
    EXPECT_FALSE(orphan.Active());
    orphan.Reset();
}

TEST(Event, RaisingWithNoSubscriberDoesNothing) {
    Event<int> neverJoined;
    EXPECT_FALSE(neverJoined.HasSubscribers());
    neverJoined.Raise(1);

    Event<int> cleared;
    int calls = 0;
    engine::Subscription held = cleared.Subscribe([&](int) { ++calls; });
    // Clear cuts from the event's side: held turns inactive without being reset itself.
    cleared.Clear();
    EXPECT_FALSE(cleared.HasSubscribers());
    EXPECT_FALSE(held.Active());
    cleared.Raise(1);
    EXPECT_EQ(calls, 0);
}

TEST(Event, HandlerMayLeaveOrAddOthersDuringRaiseAndOneCutMidRaiseIsNotCalled) {
    Event<> shown;
    std::vector<const char*> calls;
    // The handles are declared empty first so that the handlers can capture them by reference and
    // reset or fill them while running.
    engine::Subscription selfRemover, next, late, cutMidRaise;
    selfRemover = shown.Subscribe([&] {
        calls.push_back("selfRemover");
        // Its handler is still waiting for its turn in this same raise, as handlers run in the
        // order they joined.
        cutMidRaise.Reset();
        late = shown.Subscribe([&] { calls.push_back("late"); });
        // The handler drops its own subscription while its call is still on the stack. It also
        // means late is assigned just once, as the second raise no longer comes through here.
        selfRemover.Reset();
    });
    next = shown.Subscribe([&] { calls.push_back("next"); });
    cutMidRaise = shown.Subscribe([&] { calls.push_back("cutMidRaise"); });

    // This raise reaches everyone it started with but the one cut on the way, and nobody added.
    shown.Raise();
    EXPECT_THAT(calls, ElementsAre("selfRemover", "next"));
    calls.clear();
    // Two handlers are gone and late now takes part, after next because it joined later.
    shown.Raise();
    EXPECT_THAT(calls, ElementsAre("next", "late"));
}

TEST(Event, ConcurrentSubscribeLeaveRaiseKeepsEveryOtherSubscriber) {
    Event<> ping;
    constexpr int kSteady = 4;
    constexpr int kJoiners = 64;
    constexpr int kRounds = 2000;
    std::array<std::atomic<int>, kSteady> steadyCalls{};
    std::vector<engine::Subscription> steady;
    // The index is captured by value, since the loop variable changes and then goes away while the
    // handlers live on.
    for (int i = 0; i < kSteady; ++i)
        steady.push_back(ping.Subscribe([&steadyCalls, i] { ++steadyCalls[i]; }));

    std::atomic<int> joinerCalls{0};
    // One thread alone fills this vector, so it needs no lock, and the vector outlives that
    // thread, which keeps the 64 handlers joined for the last check.
    std::vector<engine::Subscription> joiners;
    std::atomic<int> raises{0};
    // Start gate: the threads spin until all have been created, so that their work overlaps
    // instead of the first finishing before the last begins.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // Two threads churn their own subscribers in and out.
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                // The handle dies at the end of each round, so one round is a join followed at
                // once by a leave, 4000 such pairs over the two threads.
                engine::Subscription mine = ping.Subscribe([] {});
            }
        });
    // One joins for good while the others churn.
    threads.emplace_back([&] {
        while (!go) std::this_thread::yield();
        // How many raises these handlers hear during the churn depends on timing, so that number
        // is not checked; the quiet raise at the end is.
        for (int i = 0; i < kJoiners; ++i) joiners.push_back(ping.Subscribe([&] { ++joinerCalls; }));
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

    // With the threads joined nothing else touches the event, so one raise from zeroed counters
    // gives exact numbers: 1 for each steady handler and 64 for the joiners.
    for (auto& calls : steadyCalls) calls = 0;
    joinerCalls = 0;
    ping.Raise();
    for (int i = 0; i < kSteady; ++i) EXPECT_EQ(steadyCalls[i].load(), 1) << "steady " << i;
    EXPECT_EQ(joinerCalls.load(), kJoiners);
}

// A component that joins a run-long event and never leaves it by hand.
class Listener : public engine::Component {
public:
    // The flag picks the way of joining: once at creation for the component's whole life, or at
    // each show until the next hide.
    Listener(Event<int>& event, std::vector<int>& heard, bool whileVisible)
        : event_(event), heard_(heard), whileVisible_(whileVisible) {}

protected:
    void OnCreate() override {
        if (!whileVisible_) Subscribe(event_, [this](int v) { Hear(v); });
    }
    void OnShow() override {
        // Joins at each show because the hide before it has cut the last subscription.
        if (whileVisible_) SubscribeWhileVisible(event_, [this](int v) { Hear(v); });
    }

private:
    // Touches the component itself, so a call after it is gone is a use after free under ASan.
    void Hear(int v) {
        heard_.push_back(v);
        last_ = v;
    }
    // Held by reference, so the event and the vector must outlive the component. The tests see to
    // it by declaring both before the World, which is therefore destroyed first.
    Event<int>& event_;
    std::vector<int>& heard_;
    bool whileVisible_;
    int last_ = 0;
};

TEST(OwnedSubscription, ADestroyedSubscriberIsNeverCalled) {
    static Event<int> runLong;  // like the game's static events, it outlives every screen
    std::vector<int> heard;
    {
        World world;
        engine::Object* screen = world.CreateObject("screen");
        screen->AddComponent<Listener>(runLong, heard, false);
        world.StepFrame(1.0 / 60);
        runLong.Raise(1);
        // The object goes between two raises with no frame in between, so 2 must already find
        // nobody.
        world.DestroyNow(screen);
        runLong.Raise(2);

        // Destroyed at the end of a frame, and with its world, the same.
        world.CreateObject("next")->AddComponent<Listener>(runLong, heard, false);
        world.StepFrame(1.0 / 60);
        // The second listener hears 3, then dies with the world at the end of the block, before 4
        // is raised.
        runLong.Raise(3);
    }
    EXPECT_FALSE(runLong.HasSubscribers());
    runLong.Raise(4);
    EXPECT_THAT(heard, ElementsAre(1, 3));
}

TEST(OwnedSubscription, WhileVisibleIsCutOnHideAndTakenAgainOnShow) {
    Event<int> changed;
    std::vector<int> heard;
    World world;
    engine::Object* screen = world.CreateObject("screen");
    screen->AddComponent<Listener>(changed, heard, true);
    world.StepFrame(1.0 / 60);
    changed.Raise(1);
    screen->SetActive(false);
    // No frame is stepped after hiding: the cut takes effect inside SetActive itself.
    EXPECT_FALSE(changed.HasSubscribers());
    changed.Raise(2);
    screen->SetActive(true);
    changed.Raise(3);
    EXPECT_THAT(heard, ElementsAre(1, 3));
}

TEST(MainThreadQueue, PostFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    Journal journal;
    World world;
    world.CreateObject("screen")->AddComponent<Probe>(journal, "p");
    // Throws away the entries made when the probe was created and shown, so the later check lists
    // those of the frame alone.
    journal.Take();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    // No frame has this number, so it still being -1 after the join shows that Post did not run
    // the callback on the calling thread.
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
    // The frame count already reads 1 inside the callback, so it goes up before the queue is run.
    EXPECT_EQ(ranInFrame, 1);
}

TEST(MainThreadQueue, PostDuringAFrameWaitsForTheNext) {
    Journal journal;
    World world;
    auto* probe = world.CreateObject("screen")->AddComponent<Probe>(journal, "p");
    probe->onFrame = [&](Probe& self) {
        // Posts in the first frame alone; otherwise the second frame would queue another callback.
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
    // A second frame leaves the total at 4 x 250 = 1000, so a callback leaves the queue once it
    // has run.
    world.StepFrame(1.0 / 60);
    EXPECT_EQ(ran, kThreads * kPosts);
}

}  // namespace
