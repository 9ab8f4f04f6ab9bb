#pragma once
#include "engine/component.hpp"

namespace corvain {

// The line under a story page saying that a tap shows the whole page. It shows until the player
// has once tapped a story (remembered in the store), then never again.
class StoryTapHint : public engine::Component {
public:
    static bool Used();
    // The story tap calls this; every hint goes from the next frame.
    static void MarkUsed();

protected:
    void OnShow() override { Follow(); }
    void OnFrame() override { Follow(); }

private:
    void Follow();
};

}  // namespace corvain
