/*
 * Links the bar's buttons to the case controller in both directions. The controller calls
 * InitializeButtons to receive the bar's object pointers, and the bar's page and answer handlers
 * call back into the controller, which holds the page state. The two find each other through their
 * slots, and such a press does nothing when there is no controller.
 */
#include "caseplay/movement_script.hpp"

#include "caseplay/gameplay_controller.hpp"
#include "engine/registration.hpp"
#include "platform/services.hpp"

namespace corvain {

engine::Slot<MovementScript> MovementScript::instance;

void MovementScript::OnCreate() { engine::TakeSlotIfEmpty(this, instance); }

void MovementScript::InitializeButtons() {
    GameplayController* game = GameplayController::instance.Get();
    if (!game) return;
    // The pointers are copied, so a later change to the bar's fields does not reach the
    // controller.
    game->showAnswerButton = showAnswerButton;
    game->nextButton = nextButton;
    game->backButton = backButton;
    game->tryAgainButton = tryAgainButton;
    game->greedyGameCentre = greedyGameCentre;
    game->greedyGameBack = greedyGameBack;
    game->greedyGameNext = greedyGameNext;
}

void MovementScript::Back() {
    if (GameplayController* game = GameplayController::instance.Get()) game->ShowPrevious();
}
void MovementScript::Next() {
    if (GameplayController* game = GameplayController::instance.Get()) game->ShowNext();
}
void MovementScript::TryAgain() {
    if (GameplayController* game = GameplayController::instance.Get()) game->OnTryAgain();
}
void MovementScript::Answer() {
    if (GameplayController* game = GameplayController::instance.Get()) game->ShowAnswer();
}
void MovementScript::DownloadPexmoor() { platform::Services::GetDevice().OpenAddress(pexmoorAddress); }

}  // namespace corvain
