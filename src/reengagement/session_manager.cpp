/*
 * Counts app sessions in the settings store and announces them through an event. OnStart and
 * OnForeground both lead to ScheduleCheck, which runs CheckForSessionStatus one second later.
 * OnBackground stamps the pause that OnForeground measures and, like OnQuit, the last access that
 * the check measures from. The check uses up the pause time, updates the total and the day's
 * count, then raises the event if anyone listens.
 */
#include "reengagement/session_manager.hpp"

#include "engine/log.hpp"
#include "engine/registration.hpp"
#include "platform/services.hpp"
#include "reengagement/date_time_text.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

using platform::Services;

engine::StaticEvent<SessionInfo> SessionManager::OnSessionUpdatedEvent;
engine::Slot<SessionManager> SessionManager::Instance;

std::string SessionManager::SessionOfDayKey(int year, int dayOfYear) {
    return "sessionOfDay_" + std::to_string(year) + "_" + std::to_string(dayOfYear);
}

std::string SessionManager::Now() { return DateTimeText::Write(Services::Clock().NowUtc()); }

void SessionManager::OnCreate() { engine::RegisterService(this, Instance); }

void SessionManager::OnStart() {
    // An instance that did not get the slot must not count the launch again.
    if (Instance.Get() != this) return;
    platform::SettingsStore& store = Services::Store();
    if (!store.HasKey(kFirstOpenDate)) store.SetString(kFirstOpenDate, Now());
    ScheduleCheck();
}

void SessionManager::ScheduleCheck() {
    Invoke(1.0, [this] { CheckForSessionStatus(); });
}

void SessionManager::OnBackground() {
    isFreshLauched = false;
    platform::SettingsStore& store = Services::Store();
    const std::string now = Now();
    store.SetString(kLastPauseTime, now);
    store.SetString(kLastAccessedDate, now);
}

void SessionManager::OnForeground() {
    // This instance has seen no pause yet, so the launch is left to OnStart to count.
    if (isFreshLauched) return;
    platform::SettingsStore& store = Services::Store();
    if (!store.HasKey(kLastPauseTime)) {
        ScheduleCheck();
        return;
    }
    auto paused = DateTimeText::Read(store.GetString(kLastPauseTime));
    if (!paused) {
        engine::Log::Error("session: unreadable \"lastPauseTime\", no session counted");
        return;
    }
    const platform::Ticks elapsed = Services::Clock().NowUtc() - *paused;
    // With the default threshold a return after 9 seconds is ignored and one after exactly 10
    // counts.
    if (elapsed < backgroundThreshHoldTimeSpan) return;  // a clock set back lands here too
    ScheduleCheck();
}

void SessionManager::OnQuit() { Services::Store().SetString(kLastAccessedDate, Now()); }

void SessionManager::CheckForSessionStatus() {
    platform::SettingsStore& store = Services::Store();
    sessionCount = 1;
    if (store.HasKey(kSessionCount)) sessionCount = state::StoredNumbers::Read(store, kSessionCount, 1);
    sessionCount = sessionCount + 1;
    store.SetInt(kSessionCount, sessionCount);
    store.DeleteKey(kLastPauseTime);

    const platform::Ticks now = Services::Clock().NowUtc();
    const platform::LocalDateTime local = platform::LocalClock::ToLocal(now);
    // The local day picks the key, so day 60 of 2024 uses "sessionOfDay_2024_60" and a day with
    // nothing stored starts at 1.
    const std::string dayKey = SessionOfDayKey(local.year, local.dayOfYear);
    sessionOfDay = state::StoredNumbers::Read(store, dayKey, 0) + 1;
    store.SetInt(dayKey, sessionOfDay);

    // Without a stored last access the duration comes out as 0.
    platform::Ticks lastAccessed = now;
    if (store.HasKey(kLastAccessedDate)) {
        auto read = DateTimeText::Read(store.GetString(kLastAccessedDate));
        // Both counts are already stored here; only the event is withheld.
        if (!read) {
            engine::Log::Error("session: unreadable \"lastAccessedDate\", session not announced");
            return;
        }
        lastAccessed = *read;
    }
    durationSinceLastAccessed = now - lastAccessed;
    if (OnSessionUpdatedEvent.HasSubscribers())
        OnSessionUpdatedEvent.Raise(SessionInfo(sessionCount, sessionOfDay, durationSinceLastAccessed));
}

}  // namespace corvain
