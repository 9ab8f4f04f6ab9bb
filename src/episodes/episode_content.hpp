#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace corvain {

// One tile of the episode list: the case number, its lock, the highlight of the current case,
// and the press that opens it through the list.
class EpisodeContent : public engine::Component {
public:
    engine::Label* txtEpisodeName = nullptr;
    engine::Object* rays = nullptr;
    engine::Object* currentLevelBg = nullptr;
    engine::Object* lockGameObject = nullptr;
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
