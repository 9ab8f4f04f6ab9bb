#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/prefab.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"

namespace corvain {

// The episode list ("LevelMenu"): builds one tile per case with native-ad tiles among them,
// scrolls towards the case played last, opens a pressed case, and hosts the unlock actions,
// the settings panel and the way back to the main menu.
class LevelController : public engine::Component {
public:
    static engine::Slot<LevelController> instance;

    engine::Prefab episodeContentTemplate;
    engine::Prefab nativeTemplate;
    engine::Object* episodeScroll = nullptr;
    engine::Object* settingsPanel = nullptr;
    int unlockEpisodeNumber = 0;
    bool haldrakeAdEnabled = false;
    bool isInitialized = false;
    int maxAllowedScroll = 0;
    int rowHeight = 200;

    // Settings: the store's app-details prefix (the app's package id follows) and the maker's
    // other games.
    std::string storePagePrefix = "https://play.google.com/store/apps/details?id=";
    std::string quillbyAddress = "https://play.google.com/store/apps/details?id=com.corvain.quillby";
    std::string haldrakeAddress = "https://play.google.com/store/apps/details?id=com.corvain.haldrake";
    std::string pexmoorAddress = "https://play.google.com/store/apps/details?id=com.corvain.pexmoor";

    // The word before a tile's number, from the string tables of the current language.
    static constexpr const char* kEpisodeTag = "txtEpisode";
    static constexpr const char* kTilePrefix = "episode-";

    bool Readying() const override { return !isInitialized; }
    void OpenLevelScreen(int episodeNumber);
    void openUnlockPanel();
    void RateUs();
    void UnlockLevel(int episodeNumber);
    void OpenSettingsPanel();
    void OnBackButtonPressed();
    void OnRewardedFinished(bool isCompleted);
    void SetScrollPositionOnStartup();
    void SetScrollPosition();
    void DisableQuillby2Ad() { haldrakeAdEnabled = false; }
    void DownloadQuillby();
    void DownloadHaldrake();
    void DownloadPexmoor();

    // Where the list rests for the case played last: rowHeight x (played - first) / 3 + extra
    // in 32-bit integers, clamped to 0 .. maxScroll (a negative maximum wins over 0 only for a
    // raw offset of 0 or more, as the content then is shorter than the viewport).
    static int ScrollOffset(int rowHeight, int lastPlayed, int firstOfRow, int extra, int maxScroll);
    // A tile's case number from its name, "episode-" + n; nothing for any other name.
    static bool CaseFromTileName(const std::string& name, int& caseNumber);
    // What a tile is given for case n: the text of "txtEpisode", a blank, and n.
    std::string TileLabel(int caseNumber) const;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnFrame() override;

private:
    engine::Sequence BuildTiles();
    void PlaceScroll(int offset);
};

}  // namespace corvain
