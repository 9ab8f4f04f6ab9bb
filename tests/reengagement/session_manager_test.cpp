#include "reengagement/session_manager.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "reengagement/date_time_text.hpp"
#include "reengagement/zone.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

using platform::LocalClock;

class SessionManagerTest : public GameFixture {
protected:
    void SetNow(const char* text) { game->Clock().SetLocal(*LocalClock::Parse(text)); }
    // The boot screen makes the run-long session manager; its first check is due 1 s in.
    void Launch() {
        game->Start();
        Frames(1);
    }
    // The fallback of -1 tells a missing key from a stored zero.
    int Count() { return store->GetInt("sessionCount", -1); }

    // Day keys and formatted times depend on the local zone, so it is fixed for the whole test.
    ScopedZone zone{"Europe/Berlin"};
};

TEST_F(SessionManagerTest, AFreshInstallationCountsItsFirstSessionOneSecondIn) {
    SetNow("2027-02-05 08:00:00");
    std::vector<SessionInfo> announced;
    engine::Subscription listening =
        SessionManager::OnSessionUpdatedEvent.Subscribe([&](SessionInfo info) { announced.push_back(info); });
    Launch();
    auto first = DateTimeText::Read(store->GetString("firstOpenDate"));
    ASSERT_TRUE(first);
    EXPECT_EQ(LocalClock::Format(LocalClock::ToLocal(*first)), "2027-02-05 08:00:00");
    EXPECT_FALSE(store->HasKey("sessionCount"));
    Seconds(1.0);
    // The first counted session stores 2, not 1; the day's own counter does start at 1.
    EXPECT_EQ(Count(), 2);
    // The key holds the year and the day of the year from 1: 5 February is 31 + 5 = 36.
    EXPECT_EQ(store->GetInt("sessionOfDay_2027_36", -1), 1);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].sessionCount, 2);
    EXPECT_EQ(announced[0].sessionOfDay, 1);
    EXPECT_EQ(announced[0].durationSinceLastAccessed, 0);
}

TEST_F(SessionManagerTest, OnlyAStayOfTenSecondsOrMoreInTheBackgroundCounts) {
    SetNow("2027-02-05 08:00:00");
    Launch();
    Seconds(1.5);
    ASSERT_EQ(Count(), 2);
    game->Background(9.9);
    Seconds(2);
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(store->HasKey("lastPauseTime"));  // kept until the next check
    game->Background(10);
    // The check comes one second after the return: 59 frames are too few, the 60th completes it.
    Frames(59);
    EXPECT_EQ(Count(), 2);
    Frames(1);
    EXPECT_EQ(Count(), 3);
    EXPECT_FALSE(store->HasKey("lastPauseTime"));
    EXPECT_EQ(store->GetInt("sessionOfDay_2027_36", -1), 2);
}

TEST_F(SessionManagerTest, AClockSetBackInTheBackgroundCountsNothing) {
    SetNow("2027-02-05 08:00:00");
    Launch();
    Seconds(1.5);
    world().EnterBackground();
    world().PassRealTime(30);
    // The clock now reads earlier than at the pause, so the time away comes out negative although
    // 30 real seconds passed.
    game->Clock().Advance(-3600);
    world().EnterForeground();
    Seconds(2);
    EXPECT_EQ(Count(), 2);
}

TEST_F(SessionManagerTest, ACheckJustAfterMidnightOnNewYearsDayCountsUnderTheNewYear) {
    SetNow("2026-12-31 23:59:00");
    // Seeded so that the launch adds to an existing count, 4 to 5, before midnight.
    store->SetInt("sessionOfDay_2026_365", 4);
    Launch();
    Seconds(1.5);
    EXPECT_EQ(store->GetInt("sessionOfDay_2026_365", -1), 5);
    game->Background(60 + 29);  // back at 00:00:29, checked at 00:00:30
    Seconds(1.5);
    EXPECT_EQ(store->GetInt("sessionOfDay_2027_1", -1), 1);
    EXPECT_EQ(store->GetInt("sessionOfDay_2026_365", -1), 5);
}

TEST_F(SessionManagerTest, AQuitWithoutABackgroundTripMeasuresTheNextDurationFromIt) {
    SetNow("2027-02-05 08:00:00");
    Launch();
    Seconds(1.5);
    game->Quit();
    auto quit = DateTimeText::Read(store->GetString("lastAccessedDate"));
    ASSERT_TRUE(quit);
    EXPECT_EQ(LocalClock::Format(LocalClock::ToLocal(*quit)), "2027-02-05 08:00:01");
}

struct ClockChange {
    const char* name;
    const char* start;     // local, an unambiguous moment
    double beforeLeaving;  // seconds the clock moves on before the game leaves
    double away;
    int count;
};

void PrintTo(const ClockChange& c, std::ostream* os) { *os << c.name; }

class TimeAway : public SessionManagerTest, public ::testing::WithParamInterface<ClockChange> {};

// Time away is measured on the UTC clock, so the local clock jumping an hour while the game is
// away neither makes a short stay count nor hides a long one.
TEST_P(TimeAway, AcrossAClockChangeIsTheTimeThatPassed) {
    const ClockChange& c = GetParam();
    SetNow(c.start);
    Launch();
    Seconds(1.5);
    ASSERT_EQ(Count(), 2);
    game->Clock().Advance(c.beforeLeaving);
    game->Background(c.away);
    Seconds(1.5);
    EXPECT_EQ(Count(), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeAway,
    // Leaves at 01:59:56 and is back at 03:00:04 by the wall clock: 8 s away, no new session.
    ::testing::Values(ClockChange{"clocks_go_forward", "2027-03-28 01:59:40", 14.5, 8, 2},
                      // Leaves at 02:59:31 summer time, back at 02:00:01 winter time: 30 s away.
                      ClockChange{"clocks_go_back", "2027-10-31 01:59:40", 3590, 30, 3}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SessionManagerTest, AnUnreadablePauseTimeAbandonsThatReturn) {
    SetNow("2027-02-05 08:00:00");
    Launch();
    Seconds(1.5);
    world().EnterBackground();
    // Replaces the time written on entering the background, so the return finds text it can't
    // parse.
    store->SetString("lastPauseTime", "yesterday");
    world().PassRealTime(60);
    world().EnterForeground();
    Seconds(2);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(CountLogged("unreadable \"lastPauseTime\""), 1);
}

}  // namespace
}  // namespace corvain::testing
