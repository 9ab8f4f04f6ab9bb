#pragma once
#include <cstdint>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "engine/static_event.hpp"
#include "reengagement/session_info.hpp"

namespace corvain {

// Counts sessions in the store: one when the app starts and one on each return after at least
// ten seconds in the background. It lives on a run-long object made by the boot screen, so one
// launch counts one session through its start step whatever screens follow.
class SessionManager : public engine::Component {
public:
    static engine::StaticEvent<SessionInfo> OnSessionUpdatedEvent;
    static engine::Slot<SessionManager> Instance;

    bool isFreshLauched = true;
    platform::Ticks backgroundThreshHoldTimeSpan = 10 * platform::kTicksPerSecond;
    std::int32_t sessionCount = 0;
    std::int32_t sessionOfDay = 0;
    std::int32_t daysSinceInstalled = 0;
    platform::Ticks durationSinceLastAccessed = 0;

    void CheckForSessionStatus();

    static constexpr const char* kFirstOpenDate = "firstOpenDate";
    static constexpr const char* kSessionCount = "sessionCount";
    static constexpr const char* kLastPauseTime = "lastPauseTime";
    static constexpr const char* kLastAccessedDate = "lastAccessedDate";
    static std::string SessionOfDayKey(int year, int dayOfYear);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnBackground() override;
    void OnForeground() override;
    void OnQuit() override;

private:
    void ScheduleCheck();
    static std::string Now();
};

}  // namespace corvain
