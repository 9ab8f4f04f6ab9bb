#pragma once
#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"

namespace corvain {

// The finished-case panel of the case screen: continue (shown after a second), episode list, home.
class NextLevelPanel : public engine::Component {
public:
    static engine::Slot<NextLevelPanel> instance;
    engine::Object* playBtn = nullptr;
    // What continue does; the case screen's builder sets it to open the next case.
    std::function<void()> onContinue;

    void ShowNextLevelPanel();
    void GoToHome();
    void GoToLevels();
    void Continue();
    engine::Sequence ShowPlayButton();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    bool shownOnce_ = false;
};

}  // namespace corvain
