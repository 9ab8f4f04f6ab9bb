#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/sequence.hpp"

namespace corvain {

// A stand-alone finished panel that works from the stored progress alone and offers the
// full-screen rating prompt before its own rate cases.
class UIManager : public engine::Component {
public:
    engine::Object* playBtn = nullptr;
    std::vector<int> rateLevels;

    void GoToHome();
    void GoToLevels();
    void Continue();
    engine::Sequence ShowPlayButton();

protected:
    void OnCreate() override;
};

}  // namespace corvain
