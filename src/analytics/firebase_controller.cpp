/*
 * Turns gameplay events into single lines of the engine log, each carrying the level number or
 * language code it was given. The controller registers itself on creation, which is how callers
 * reach it.
 */
#include "analytics/firebase_controller.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/registration.hpp"

namespace corvain {

engine::Slot<FirebaseController> FirebaseController::Instance;

// Until this has run, callers that look in Instance find no controller.
void FirebaseController::OnCreate() { engine::RegisterService(this, Instance); }
void FirebaseController::AnalyticsLevelUp(int level) {
    engine::Log::Info("analytics: level up " + std::to_string(level));
}
void FirebaseController::AnalyticsWrongAnswerEvent(int level) {
    engine::Log::Info("analytics: wrong answer " + std::to_string(level));
}
void FirebaseController::AnalyticsShowAnswerEvent(int level) {
    engine::Log::Info("analytics: show answer " + std::to_string(level));
}

void FirebaseController::AnalyticsLanguageChangeEvent(const std::string& languageCode) {
    engine::Log::Info("analytics: language change " + languageCode);
}

}  // namespace corvain
