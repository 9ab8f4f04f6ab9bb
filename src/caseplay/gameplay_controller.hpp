#pragma once
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"
#include "engine/ui.hpp"

namespace corvain {

// Runs one case screen: page turning, answers, try again, show answer and the way on.
class GameplayController : public engine::Component {
public:
    static engine::Slot<GameplayController> instance;

    engine::Object* rightAnswer = nullptr;
    engine::Object* levelComplete = nullptr;
    engine::Object* optionsPanel = nullptr;
    engine::Object* showAnswerButton = nullptr;
    engine::Object* nextButton = nullptr;
    engine::Object* backButton = nullptr;
    engine::Object* tryAgainButton = nullptr;
    std::vector<engine::Object*> riddleText;
    engine::Object* greedyGameCentre = nullptr;
    engine::Object* greedyGameBack = nullptr;
    engine::Object* greedyGameNext = nullptr;
    int textCount = 0;
    int currentTextNumber = 0;
    int currentLevel = 0;
    std::vector<int> rateLevels;
    bool adShown = false;
    // How an answered option is coloured (scene data).
    engine::Color rightColor{0, 255, 0, 255};
    engine::Color wrongColor{255, 0, 0, 255};
    // Under the options after a wrong answer: what try again and show answer do (may be absent).
    engine::Object* wrongAnswerHint = nullptr;
    // The finished panel's heading says how the case ended (scene data; may be absent).
    engine::Label* finishedHeading = nullptr;
    std::string solvedHeading = "Case solved";
    std::string revealedHeading = "Answer shown";
    // Their string-table tags, when the heading follows the language.
    std::string solvedHeadingTag = "txtCaseSolved";
    std::string revealedHeadingTag = "txtAnswerShown";

    // The heading in the current language when it follows one, else in the English given.
    void ShowFinishedHeading(bool revealed);
    void ShowNext();
    void ShowPrevious();
    void OnOptionPressed();
    void OnTryAgain();
    void ShowAnswer();
    void OnContinue();
    void LoadNextLevel();
    void OnBackBuuttonPressed();
    void IncreaseNumberOfCompletedLevels();
    void HideNextButton();
    void ShowNextButton();
    void HidegreedyNextButton();
    void ShowgreedyNextButton();
    void HideBackButton();
    void ShowBackButton();

    engine::Sequence InitializeButtons();
    engine::Sequence ShowAd();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void LayOutTexts();
    engine::Object* Page(int index) const;
    void ShowTextBorder(bool show);
    void Finish();
    bool OutOfPoints();
};

}  // namespace corvain
