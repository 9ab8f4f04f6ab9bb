#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"
#include "engine/ui.hpp"

namespace corvain {

// The main menu ("MainMenu"): seeds the progress on the first launch, reopens the first five
// cases, asks for a language on the very first visit (with the starting points), shows the
// progress bar, and leads to the current case, the episode list, rules, language, the social
// pages and the quit prompt.
class MainMenuController : public engine::Component {
public:
    static engine::Slot<MainMenuController> Instance;

    engine::Object* btnPlay = nullptr;  // with an animator
    engine::Object* header = nullptr;   // with an animator
    engine::Object* chooseLanguagePanel = nullptr;
    engine::Object* quitPanel = nullptr;
    engine::Object* rulesPanel = nullptr;
    engine::Object* playButton = nullptr;
    engine::Object* orrinvalePanel = nullptr;
    engine::Object* crossPromo = nullptr;
    engine::ScrollBar* hatScroll = nullptr;

    // Settings: the game's and the maker's social pages, and another game of the maker.
    std::string instagramAddress = "https://www.instagram.com/corvain.detective/";
    std::string facebookAddress = "https://www.facebook.com/corvain.games/";
    std::string youtubeAddress = "https://www.youtube.com/@corvain.games";
    std::string pexmoorAddress = "https://play.google.com/store/apps/details?id=com.corvain.pexmoor";

    static constexpr int kLevels = 400;
    static constexpr int kAlwaysOpenFirst = 201;
    static constexpr int kAlwaysOpenLast = 205;

    void OnPlayButtonPressed();
    void DisableHomeScreen();
    void ActivateGamePlay();
    void OnRulesButtonPress();
    void CloseRulesPanel();
    void LanguageButtonPressed();
    void CloseLanguagePanel();
    void QuitYes();
    void QuitNo();
    void OnMoreGamesPressed();
    void GoToInstagram();
    void GoToFacebook();
    void GoToYoutube();
    void OpenPexmoorPlayStore();
    void SetIsGreedyGame(const std::string& isGreedyGame);
    engine::Sequence ActivatePlayButton();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Sequence FirstVisitLanguage();
    engine::Sequence HandOver();
};

}  // namespace corvain
