#pragma once
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "engine/slot.hpp"

namespace corvain {

// Tells the player when progress stops being saved during play (another program holds the store
// for seconds, say) by putting up the save notice, and takes the notice down, or down to what
// still holds, once saving resumes. What the first screen says at start is the boot's; this
// watches from there. Lives for the whole run.
class SaveWatch : public engine::Component {
public:
    static engine::Slot<SaveWatch> Instance;
    engine::Prefab notice;  // holds a SaveNotice

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::string reason_;  // why nothing is saved, as last seen (empty: it is)
    std::vector<std::string> tags_;  // the sentences the notice said for it
};

}  // namespace corvain
