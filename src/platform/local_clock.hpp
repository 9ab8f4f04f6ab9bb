#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// A wall-clock reading in the device's zone.
struct LocalDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int dayOfYear = 1;  // 1 to 366

    bool operator==(const LocalDateTime&) const = default;
};

// Moments are counted in ticks of 100 ns since 0001-01-01 00:00:00 UTC, the unit the stored
// date-time texts use.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 10'000'000;

// The device's local clock and time zone. The zone rules are the machine's (TZ and the system
// zone database); the moment starts at the machine's time, or where a run or test sets it, and
// then follows the run's real-time clock, so a run in the background moves it too.
class LocalClock {
public:
    using RealTimeSource = std::function<double()>;

    // `realNow` is the source's reading at this moment (the source is not asked until later).
    explicit LocalClock(RealTimeSource realTime, double realNow = 0);

    Ticks NowUtc() const;
    LocalDateTime NowLocal() const { return ToLocal(NowUtc()); }

    void SetLocal(const LocalDateTime& local);  // `clock set`, --now
    void Advance(double seconds);               // `clock advance`

    // Conversions by the zone rules in force at that moment (summer time included).
    static LocalDateTime ToLocal(Ticks utc);
    static Ticks FromLocal(const LocalDateTime& local);
    static int OffsetSeconds(Ticks utc);  // local minus UTC
    static Ticks FromUnixSeconds(std::int64_t seconds);
    // Local midnight of that day plus whole days and hours, counted on the wall clock.
    static LocalDateTime DayPlus(const LocalDateTime& day, int days, int hours);

    // "YYYY-MM-DD HH:MM:SS"; nothing when it is not a real date and time.
    static std::optional<LocalDateTime> Parse(const std::string& text);
    static std::string Format(const LocalDateTime& local);

private:
    RealTimeSource realTime_;
    Ticks base_ = 0;  // the moment at realBase_
    double realBase_ = 0;
};

}  // namespace platform
