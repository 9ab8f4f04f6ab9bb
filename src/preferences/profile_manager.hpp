#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/legacy_devanagari.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"
#include "engine/static_event.hpp"

namespace corvain {

class hindiGlyph;

// The three user switches (sound, music, notifications), stored inverted: 0 or absent means on.
// Also hands out the fonts of the game's scripts.
class ProfileManager : public engine::Component {
public:
    static engine::Slot<ProfileManager> Instance;
    static engine::StaticEvent<bool> OnSoundStatusChangedEvent;
    static engine::StaticEvent<bool> OnMusicStatusChangedEvent;
    static engine::StaticEvent<bool> OnNotificationStatusChangedEvent;

    // Hindi labels hold the converted (drawing-order) text: its face maps it back for shaping.
    std::string hindiFont = engine::LegacyDevanagari::kFontName;
    std::string englishFont = "NotoSans-Regular";
    std::string banglaFont = "NotoSansBengali-Regular";
    ::corvain::hindiGlyph* hindiGlyph = nullptr;  // the converter handed to text displays
    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isNotificationEnabled = true;

    void ToggleSoundStatus();
    void ToggleMusicStatus();
    void ToggleNotificationStatus();

    ::corvain::hindiGlyph* getHindiGlyph() const { return hindiGlyph; }
    const std::string& GetHindiFont() const { return hindiFont; }
    const std::string& GetEnglishFont() const { return englishFont; }
    const std::string& GetBanglaFont() const { return banglaFont; }

protected:
    void OnCreate() override;
    void OnShow() override;
};

}  // namespace corvain
