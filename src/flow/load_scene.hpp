#pragma once
#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"

namespace corvain {

// Adds the shared furniture of every case screen: the movement bar, the points header and the
// text border behind the story.
class LoadScene : public engine::Component {
public:
    static engine::Slot<LoadScene> instance;

    engine::Prefab movement;
    engine::Prefab header;
    engine::Prefab textBorder;
    engine::Object* movementButtons = nullptr;
    engine::Object* headerPanel = nullptr;
    engine::Object* textBorderPanel = nullptr;

protected:
    void OnCreate() override;
};

}  // namespace corvain
