#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ui.hpp"
#include "platform/settings_store.hpp"

namespace corvain {

// Tells the player, on the first screen, that progress is not being kept as it should: the
// store works in memory only, or a damaged file was set aside. It sits above every screen
// until the player closes it.
class SaveNotice : public engine::Component {
public:
    engine::Label* message = nullptr;

    // What to tell the player about this store; empty when all is well.
    static std::string TextFor(const platform::SettingsStore& store);
    void Dismiss();
};

}  // namespace corvain
