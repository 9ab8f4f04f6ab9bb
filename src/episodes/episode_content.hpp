#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace corvain {

// One tile of the episode list: the case number, its lock, the highlight of the current case,
// how a finished case ended, and the press that opens it through the list.
class EpisodeContent : public engine::Component {
public:
    engine::Label* txtEpisodeName = nullptr;
    engine::Object* rays = nullptr;
    engine::Object* currentLevelBg = nullptr;
    engine::Object* lockGameObject = nullptr;
    // On an open tile, under the number, a band with a caption: how a finished case ended (solved
    // by the player's own answer, or its answer shown) or, while it is not finished, that it is
    // the current case. Each look is the band's colour and the caption's tag.
    struct Look {
        engine::Color band;
        std::string tag;
    };
    engine::Object* stateMark = nullptr;
    Look solvedLook, revealedLook, currentLook;
    // The number's colour, and on the current case's highlight.
    engine::Color numberColor = engine::Color::White();
    engine::Color currentNumberColor = engine::Color::Black();
    bool isInitialized = false;
    int episodeNumber = -1;

    void SetEpisodeUI(int _episodeNumber, const std::string& episodeName);
    void OnOpenEpisodeButtoPressed();
    void WatchAdToUnlockLevel();

protected:
    void OnShow() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace corvain
