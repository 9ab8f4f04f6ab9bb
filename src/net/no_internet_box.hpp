#pragma once
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"

namespace engine {
class World;
}

namespace corvain {

// The offline box: while visible it watches the device's reachability every frame and hides
// itself on the first frame with a connection.
class NoInternetBox : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/NoInternetBox";
    static engine::Slot<engine::Object> _instance;

    // The box made from the packaged template, made once.
    static engine::Object* Setup(engine::World& world);
    void OnRetry();

protected:
    void OnShow() override;

private:
    engine::Sequence checkInternet();
};

}  // namespace corvain
