#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "engine/static_event.hpp"

namespace corvain {

// The three user switches (sound, music, notifications), stored inverted: 0 or absent means on.
// Also hands out the fonts of the game's scripts.
class ProfileManager : public engine::Component {
public:
    static engine::Slot<ProfileManager> Instance;
    static engine::StaticEvent<bool> OnSoundStatusChangedEvent;
    static engine::StaticEvent<bool> OnMusicStatusChangedEvent;
    static engine::StaticEvent<bool> OnNotificationStatusChangedEvent;

    std::string hindiFont = "NotoSansDevanagari-Regular";
    std::string englishFont = "NotoSans-Regular";
    std::string banglaFont = "NotoSansBengali-Regular";
    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isNotificationEnabled = true;

    void ToggleSoundStatus();
    void ToggleMusicStatus();
    void ToggleNotificationStatus();

    const std::string& GetHindiFont() const { return hindiFont; }
    const std::string& GetEnglishFont() const { return englishFont; }
    const std::string& GetBanglaFont() const { return banglaFont; }

protected:
    void OnCreate() override;
    void OnShow() override;
};

}  // namespace corvain
