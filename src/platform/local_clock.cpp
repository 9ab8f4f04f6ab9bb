/*
 * Keeps a moment as a base in ticks plus the real seconds passed since that base was taken, and
 * converts moments to and from wall-clock readings. Dates are handled as day numbers counted from
 * 1970-01-01, which makes adding days and checking dates plain arithmetic. The zone offset is
 * asked of the system for each conversion and not stored. Setting the clock replaces both bases,
 * while advancing it moves only base_.
 */
#include "platform/local_clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

constexpr Ticks kUnixEpoch = 621'355'968'000'000'000;  // 1970-01-01 in ticks

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil-day algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day comes last; January and February count to the year
    // before.
    y -= m <= 2;
    // An era is 400 years or 146097 days. Taking off 399 makes the division round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The fraction gives the days before a month counted from March: March 0, April 155 / 5 = 31,
    // May 308 / 5 = 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the count from 0000-03-01 to 1970-01-01. For 1970-01-01, era 4 and doe 135080 give
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, through the same March-based years.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365: doe 135080 gives 134991 / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Rounds down where plain division rounds towards zero. Second -1 belongs to day -1, at second
// 86399 of it, not to day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int DayOfYear(int y, int m, int d) {
    return static_cast<int>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) -
                            DaysFromCivil(y, 1, 1)) +
           1;
}

}  // namespace

LocalClock::LocalClock(RealTimeSource realTime, double realNow) : realTime_(std::move(realTime)) {
    using namespace std::chrono;
    // One microsecond is ten ticks.
    auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    base_ = kUnixEpoch + now * 10;
    realBase_ = realNow;
}

Ticks LocalClock::NowUtc() const {
    // Without a source the reading stays 0, so only SetLocal and Advance move the clock.
    double real = realTime_ ? realTime_() : 0;
    return base_ + static_cast<Ticks>(std::llround((real - realBase_) * kTicksPerSecond));
}

void LocalClock::SetLocal(const LocalDateTime& local) {
    base_ = FromLocal(local);
    // Taken anew with base_, or the seconds already passed would be added to the new moment.
    realBase_ = realTime_ ? realTime_() : 0;
}

void LocalClock::Advance(double seconds) {
    base_ += static_cast<Ticks>(std::llround(seconds * kTicksPerSecond));
}

Ticks LocalClock::FromUnixSeconds(std::int64_t seconds) { return kUnixEpoch + seconds * kTicksPerSecond; }

LocalDateTime LocalClock::ToLocal(Ticks utc) {
    const std::int64_t unixSeconds = FloorDiv(utc - kUnixEpoch, kTicksPerSecond);
    const std::int64_t localSeconds = unixSeconds + OffsetSeconds(utc);
    const std::int64_t days = FloorDiv(localSeconds, 86400);
    const std::int64_t secondOfDay = localSeconds - days * 86400;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    t.dayOfYear = DayOfYear(t.year, t.month, t.day);
    return t;
}

int LocalClock::OffsetSeconds(Ticks utc) {
    const std::time_t unixSeconds = static_cast<std::time_t>(FloorDiv(utc - kUnixEpoch, kTicksPerSecond));
    std::tm local{};
    // A moment the system cannot convert is treated as UTC.
    if (!localtime_r(&unixSeconds, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

Ticks LocalClock::FromLocal(const LocalDateTime& local) {
    // The wall-clock reading as if it were UTC, then corrected by the offset in force; the
    // second pass settles readings next to a change of offset.
    const std::int64_t wall =
        DaysFromCivil(local.year, static_cast<unsigned>(local.month), static_cast<unsigned>(local.day)) *
            86400 +
        local.hour * 3600 + local.minute * 60 + local.second;
    const Ticks asUtc = kUnixEpoch + wall * kTicksPerSecond;
    Ticks guess = asUtc - static_cast<Ticks>(OffsetSeconds(asUtc)) * kTicksPerSecond;
    // Take a zone going from +1 to +2 hours at 01:00 UTC and the reading 01:30. The first pass
    // uses +2 and gives 23:30 the day before; there the offset is +1, so this pass gives 00:30
    // UTC.
    guess = asUtc - static_cast<Ticks>(OffsetSeconds(guess)) * kTicksPerSecond;
    return guess;
}

// The time fields of `day` are not used. With 30 hours the result is one day later at 06:00.
LocalDateTime LocalClock::DayPlus(const LocalDateTime& day, int days, int hours) {
    const std::int64_t z =
        DaysFromCivil(day.year, static_cast<unsigned>(day.month), static_cast<unsigned>(day.day)) + days +
        hours / 24;
    LocalDateTime t;
    CivilFromDays(z, t.year, t.month, t.day);
    t.hour = hours % 24;
    t.dayOfYear = DayOfYear(t.year, t.month, t.day);
    return t;
}

std::optional<LocalDateTime> LocalClock::Parse(const std::string& text) {
    LocalDateTime t;
    char rest = 0;
    // The final %c catches trailing text: it would make the count 7 instead of 6.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &rest) != 6)
        return std::nullopt;
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 ||
        t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    // An impossible day comes back as another date: 31 April becomes 1 May and fails the
    // comparison.
    int y = 0, m = 0, d = 0;
    CivilFromDays(DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)), y, m,
                  d);
    if (y != t.year || m != t.month || d != t.day) return std::nullopt;  // 31 April and the like
    t.dayOfYear = DayOfYear(t.year, t.month, t.day);
    return t;
}

std::string LocalClock::Format(const LocalDateTime& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

}  // namespace platform
