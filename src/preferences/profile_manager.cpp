/*
 * Loads the three switches from the store when shown, and flips, saves and announces them on
 * request. Listeners get the new state through static events, while other code reads the public
 * flags.
 */
#include "preferences/profile_manager.hpp"

#include "engine/registration.hpp"
#include "platform/services.hpp"
#include "state/game_state.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

engine::Slot<ProfileManager> ProfileManager::Instance;
engine::StaticEvent<bool> ProfileManager::OnSoundStatusChangedEvent;
engine::StaticEvent<bool> ProfileManager::OnMusicStatusChangedEvent;
engine::StaticEvent<bool> ProfileManager::OnNotificationStatusChangedEvent;

namespace {
using state::GameState;

bool ReadSwitch(const char* key) {
    return state::StoredNumbers::Read(platform::Services::Store(), key, 0) == 0;
}

void Toggle(bool& value, const char* key, engine::Event<bool>& event) {
    // The reference is to the member itself, so a listener that reads the flag during the event
    // sees the new state. Switching off stores 1, which ReadSwitch turns back into false;
    // switching on stores 0.
    value = !value;
    platform::Services::Store().SetInt(key, value ? 0 : 1);
    event.Raise(value);
}
}  // namespace

void ProfileManager::OnCreate() { engine::RegisterService(this, Instance); }

void ProfileManager::OnShow() {
    isSoundEnabled = ReadSwitch(GameState::kIsSoundEnabled);
    isMusicEnabled = ReadSwitch(GameState::kIsMusicEnabled);
    isNotificationEnabled = ReadSwitch(GameState::kIsNotificationEnabled);
    // Only switches that are off are announced here; one that is on raises nothing, so listeners
    // must start from on.
    if (!isSoundEnabled) OnSoundStatusChangedEvent.Raise(false);
    if (!isMusicEnabled) OnMusicStatusChangedEvent.Raise(false);
    if (!isNotificationEnabled) OnNotificationStatusChangedEvent.Raise(false);
}

void ProfileManager::ToggleSoundStatus() {
    Toggle(isSoundEnabled, GameState::kIsSoundEnabled, OnSoundStatusChangedEvent);
}
void ProfileManager::ToggleMusicStatus() {
    Toggle(isMusicEnabled, GameState::kIsMusicEnabled, OnMusicStatusChangedEvent);
}
void ProfileManager::ToggleNotificationStatus() {
    Toggle(isNotificationEnabled, GameState::kIsNotificationEnabled, OnNotificationStatusChangedEvent);
}

}  // namespace corvain
