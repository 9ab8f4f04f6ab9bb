/*
 * Checks the text form of stored moments and the local clock beneath it. A local reading becomes
 * UTC ticks under the zone in force, is written as a signed decimal number, and has to come back
 * as the same reading. The clock tests cover strict parsing, day counting on the wall clock and
 * following a real-time source.
 */
#include "reengagement/date_time_text.hpp"

#include <gtest/gtest.h>

#include "reengagement/zone.hpp"

namespace corvain {
namespace {

using platform::LocalClock;
using platform::LocalDateTime;

// Parse works out dayOfYear, so the 1 passed here is only a filler and results compare equal to
// other parsed readings. The fields must form a real date, because the result of Parse is
// dereferenced unchecked.
LocalDateTime At(int y, int mo, int d, int h, int mi, int s) {
    return *LocalClock::Parse(LocalClock::Format({y, mo, d, h, mi, s, 1}));
}

// Expected texts worked out apart from this code: UTC ticks of 100 ns since 0001-01-01 with
// bit 63 set, i.e. ticks - 2^63.
struct Moment {
    const char* zone;
    LocalDateTime local;
    const char* text;
};

TEST(DateTimeText, WritesTheUtcMomentOfALocalReadingAndReadsItBack) {
    const Moment moments[] = {
        {"Asia/Kolkata", At(2027, 2, 5, 17, 30, 0), "-8583997780854775808"},    // east of UTC
        {"America/New_York", At(2027, 2, 5, 7, 0, 0), "-8583997780854775808"},  // west, same moment
        {"Europe/Berlin", At(1965, 7, 20, 8, 15, 0), "-8603420671854775808"},   // before 1970
        {"Europe/London", At(2026, 7, 1, 12, 0, 0), "-8584187032854775808"},    // summer time
        {"America/Los_Angeles", At(2027, 1, 1, 0, 0, 30), "-8584028164554775808"},
    };
    for (const Moment& m : moments) {
        // Set anew for each row, because both conversions below depend on the zone in force.
        testing::ScopedZone zone(m.zone);
        const platform::Ticks utc = LocalClock::FromLocal(m.local);
        EXPECT_EQ(DateTimeText::Write(utc), m.text) << m.zone;
        auto read = DateTimeText::Read(m.text);
        ASSERT_TRUE(read) << m.zone;
        EXPECT_EQ(LocalClock::ToLocal(*read), m.local) << m.zone;
    }
}

TEST(DateTimeText, RefusesTextThatIsNotAWholeDecimalNumber) {
    // The twenty nines exceed 64 bits, and " 12" is refused although C number parsing would skip
    // the space.
    for (const char* text : {"", "abc", "12x", " 12", "-", "99999999999999999999", "1.5"})
        EXPECT_FALSE(DateTimeText::Read(text)) << '"' << text << '"';
}

TEST(LocalClock, ParsesOnlyRealDatesAndTimes) {
    EXPECT_EQ(LocalClock::Parse("2027-02-05 07:08:09"), At(2027, 2, 5, 7, 8, 9));
    // 31 + 29 = 60 in a leap year.
    EXPECT_EQ(LocalClock::Parse("2028-02-29 00:00:00")->dayOfYear, 60);
    EXPECT_EQ(LocalClock::Parse("2026-12-31 23:59:59")->dayOfYear, 365);
    for (const char* text : {"2027-02-29 00:00:00", "2027-04-31 10:00:00", "2027-13-01 10:00:00",
                             "2027-01-01 24:00:00", "2027-01-01 10:00", "2027-01-01 10:00:00x", "tomorrow"})
        EXPECT_FALSE(LocalClock::Parse(text)) << text;
}

TEST(LocalClock, CountsDaysAndHoursOnTheWallClockAcrossASummerTimeChange) {
    testing::ScopedZone zone("Europe/London");
    // The clocks went forward on 29 March 2026: the next day's 09:00 is still 09:00 on the wall.
    const LocalDateTime day = At(2026, 3, 28, 23, 59, 0);
    // The minutes are dropped and the hour is set outright, so 23:59 leads to 09:00 sharp, only 8
    // h 1 min of real time later.
    const LocalDateTime due = LocalClock::DayPlus(day, 1, 9);
    EXPECT_EQ(due, At(2026, 3, 29, 9, 0, 0));
    EXPECT_EQ(LocalClock::ToLocal(LocalClock::FromLocal(due)), due);
    EXPECT_EQ(LocalClock::OffsetSeconds(LocalClock::FromLocal(due)), 3600);
    EXPECT_EQ(LocalClock::DayPlus(At(2026, 12, 30, 5, 0, 0), 3, 14), At(2027, 1, 2, 14, 0, 0));
}

TEST(LocalClock, FollowsRealTimeFromWhereItWasSet) {
    testing::ScopedZone zone("UTC");
    double real = 100;
    LocalClock clock([&] { return real; });
    clock.SetLocal(At(2027, 1, 1, 0, 0, 0));
    real += 40.5;
    clock.Advance(60);
    // 40.5 s of real time and 60 s of Advance add up to 100.5 s, and the half second is dropped
    // from the reading.
    EXPECT_EQ(clock.NowLocal(), At(2027, 1, 1, 0, 1, 40));
}

}  // namespace
}  // namespace corvain
