#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"

namespace corvain {

// The analytics and push controller. Gameplay sends its events through the slot; while no
// controller is placed the call sites skip it.
class FirebaseController : public engine::Component {
public:
    static engine::Slot<FirebaseController> Instance;

    void AnalyticsLevelUp(int level);
    void AnalyticsWrongAnswerEvent(int level);
    void AnalyticsShowAnswerEvent(int level);
    void AnalyticsLanguageChangeEvent(const std::string& languageCode);

protected:
    void OnCreate() override;
};

}  // namespace corvain
