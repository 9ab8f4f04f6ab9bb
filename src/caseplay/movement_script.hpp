/*
 * Declares the scene component whose button pointers InitializeButtons copies into the case
 * controller; the page and answer methods keep no state of their own and pass the work on.
 */
#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/slot.hpp"

namespace corvain {

// The movement bar under a case: holds its buttons and forwards their presses.
class MovementScript : public engine::Component {
public:
    static engine::Slot<MovementScript> instance;

    // These may stay null; the controller tests each for null before it shows or hides it.
    engine::Object* showAnswerButton = nullptr;
    engine::Object* nextButton = nullptr;
    engine::Object* backButton = nullptr;
    engine::Object* tryAgainButton = nullptr;
    engine::Object* greedyGameCentre = nullptr;
    engine::Object* greedyGameBack = nullptr;
    engine::Object* greedyGameNext = nullptr;
    std::string pexmoorAddress = "https://play.google.com/store/apps/details?id=com.corvain.pexmoor";

    void InitializeButtons();
    void Back();
    void Next();
    void TryAgain();
    void Answer();
    void DownloadPexmoor();

protected:
    void OnCreate() override;
};

}  // namespace corvain
