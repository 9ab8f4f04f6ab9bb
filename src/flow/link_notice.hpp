#pragma once
#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"

namespace corvain {

// Says so when an address the game handed over (privacy, support, a social page, the follow
// button, another game's page) could not be opened: a short notice above every screen that
// goes by itself, so a press on a link never seems to do nothing. Lives for the whole run.
class LinkNotice : public engine::Component {
public:
    static engine::Slot<LinkNotice> Instance;
    engine::Prefab notice;  // scene data: the notice, made once over every screen
    static constexpr double kShownFor = 3.0;  // seconds of real time

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Sequence HideLater();
    engine::Ref<engine::Object> shown_;
};

}  // namespace corvain
