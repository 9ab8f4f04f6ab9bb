/*
 * Runs the screen of one case, from its first page to the way out. OnCreate reads the case number
 * from the store, and OnStart lays out the labels and counts the pages. ShowNext and ShowPrevious
 * then move currentTextNumber through riddleText, keeping the bar's buttons and the border in step
 * with it. OnOptionPressed judges the answer: a right one records the case and shows the finished
 * panel, a wrong one offers another try or the answer. LoadNextLevel leads on to the rating panel
 * or the next case, and the back button or key to the level menu.
 */
#include "caseplay/gameplay_controller.hpp"

#include <algorithm>

#include "ads/ad_manager.hpp"
#include "ads/base_ad_manager.hpp"
#include "analytics/firebase_controller.hpp"
#include "caseplay/movement_script.hpp"
#include "caseplay/type_lines.hpp"
#include "engine/log.hpp"
#include "engine/registration.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "flow/case_opening.hpp"
#include "flow/load_scene.hpp"
#include "flow/solved_case.hpp"
#include "localisation/localized_text.hpp"
#include "net/network_checker.hpp"
#include "platform/services.hpp"
#include "points/header_script.hpp"
#include "points/points_ledger.hpp"
#include "points/popup_panels.hpp"
#include "preferences/audio_controller.hpp"
#include "state/game_state.hpp"
#include "state/scene_catalogue.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

using state::GameState;

engine::Slot<GameplayController> GameplayController::instance;

namespace {
// Accepts null, so callers can pass fields and the result of Page without a check of their own.
void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The bar's buttons stay up from page to page; a press meant for the last page must not turn
// this one too (a double click on next skipped a page unread).
void RenewPressGuard(engine::Object* control) {
    if (!control) return;
    if (auto* button = control->GetComponent<engine::Selectable>()) control->GetWorld().MarkAppeared(*button);
}

// These three are looked up at each use and may give null; the callers test for that, so the case
// can be played without sound, ads or analytics.
AudioController* Audio() { return AudioController::Instance.Get(); }
AdManager* Ads() { return AdManager::Instance.Get(); }
FirebaseController* Analytics() { return FirebaseController::instance.Get(); }

void StopTypewriter() {
    if (TypeLines* typer = TypeLines::instance.Get()) typer->StopTyping();
}

void ShowWarning() {
    if (PopupPanels* panels = PopupPanels::Instance.Get()) panels->ShowWarningPanel();
}

// The text layout every story label gets, in reference units; the face is the language's, as the
// case's words are in it (englishFont for English).
void LayOutStoryText(engine::Label& label, engine::Vec2 offsetMin, engine::Vec2 offsetMax) {
    label.fontSize = 50;
    label.bestFit = true;
    label.maxSize = 50;
    LocalizedText::UseLanguageFace(label);
    label.color = engine::Color::Black();
    engine::Object& object = label.GetObject();
    // Equal vertical anchors stretch the label only sideways, which makes the x offsets its side
    // margins. The height is set last and ends at 434 whatever y offsets the caller passed; the
    // story pages' pair alone would span 442.42 + 328.75 = 771.17.
    object.layout.anchorMin = {0, 0.5f};
    object.layout.anchorMax = {1, 0.5f};
    object.layout.offsetMin = offsetMin;
    object.layout.offsetMax = offsetMax;
    object.SetLocalPosition({object.LocalPosition().x, -360});
    object.layout.z = 0;
    object.layout.SetHeight(434);
}
}  // namespace

void GameplayController::OnCreate() {
    engine::TakeSlotIfEmpty(this, instance);
    // After these cases LoadNextLevel opens the rating panel instead of the next case, until the
    // store says the player has rated.
    rateLevels = {205, 215, 225};
    platform::SettingsStore& store = platform::Services::Store();
    // Absent, it is the case the boot step opens; 0 would file the progress under a case that
    // does not exist.
    currentLevel = state::StoredNumbers::Read(store, GameState::kCurrentLevel, GameState::kFirstCase);
    store.SetInt(GameState::kLastPlayedLevel, currentLevel);
}

void GameplayController::OnStart() {
    StartSequence(InitializeButtons());
    LayOutTexts();
    // The last entry is a page like the others for counting, but it is the one without a next
    // button and without the story layout.
    textCount = static_cast<int>(riddleText.size());
    currentTextNumber = 0;
    SetShown(backButton, false);
    if (AdManager* ads = Ads()) {
        ads->ShowBanner();
        ads->RequestNativeAdBackButton();
    }
    if (engine::Object* progress = GetWorld().Find("txt-Progress"))
        if (auto* label = progress->FindComponentInChildren<engine::Label>(true))
            label->text = std::to_string(currentLevel);
    // Only a warning at this point: the pages can still be turned. OutOfPoints is what holds back
    // another try or the answer.
    if (PointsLedger::Balance() <= 0) ShowWarning();
}

void GameplayController::OnFrame() {
    if (GetWorld().GetInput().BackKeyDown()) OnBackBuuttonPressed();
}

engine::Sequence GameplayController::InitializeButtons() {
    if (MovementScript* bar = MovementScript::instance.Get()) bar->InitializeButtons();
    SetShown(backButton, false);
    co_await engine::WaitSeconds{0.001};
    // Above its siblings, so the finished panel covers the pages (pop-ups stay above it).
    if (levelComplete) levelComplete->SetAsLastSibling();
}

void GameplayController::LayOutTexts() {
    // Leaves out the last entry. Written as `i + 1 < size` because `size - 1` would wrap around to
    // a huge number for an empty list.
    for (std::size_t i = 0; i + 1 < riddleText.size(); ++i)
        if (auto* label = riddleText[i]->FindComponentInChildren<engine::Label>(true))
            LayOutStoryText(*label, {124.75f, -328.75f}, {-124.75f, 442.42f});
    if (optionsPanel) {
        for (engine::Label* label : optionsPanel->ComponentsInChildren<engine::Label>()) {
            label->fontSize = 50;
            label->bestFit = true;
            label->maxSize = 50;
            label->GetObject().layout.anchorMin = {0, 0};
            label->GetObject().layout.anchorMax = {1, 1};
            label->GetObject().layout.offsetMin = {20, 0};
            label->GetObject().layout.offsetMax = {-20, 0};
        }
    }
    if (levelComplete) {
        if (auto* label = levelComplete->FindComponentInChildren<engine::Label>(true)) {
            engine::Log::Info("levelCompleteText name " + label->GetObject().Name());
            // Moved directly under the panel before the layout, since the anchors and offsets set
            // next are measured against the parent.
            label->GetObject().SetParent(levelComplete, true);
            LayOutStoryText(*label, {81, -360}, {-112, 434});
        }
    }
}

// A page turn bound by scene data past either end must not read outside the pages.
engine::Object* GameplayController::Page(int index) const {
    // Null for an index outside the list, which SetShown then ignores.
    return index >= 0 && index < static_cast<int>(riddleText.size()) ? riddleText[index] : nullptr;
}

void GameplayController::ShowTextBorder(bool show) {
    if (LoadScene* furniture = LoadScene::instance.Get()) SetShown(furniture->textBorderPanel, show);
}

bool GameplayController::OutOfPoints() {
    // Not a plain query: at zero or below it also opens the warning, and the caller is expected to
    // stop when it returns true.
    if (PointsLedger::Balance() > 0) return false;
    ShowWarning();
    return true;
}

void GameplayController::ShowNext() {
    if (AudioController* audio = Audio()) audio->PlayButtonClickSound();
    StopTypewriter();
    // The old page has to be hidden before the counter moves, because the counter is the only
    // record of which page is up.
    SetShown(Page(currentTextNumber), false);
    ++currentTextNumber;
    if (currentTextNumber < textCount) SetShown(Page(currentTextNumber), true);
    // With four pages, a turn from index 2 makes the counter 3, which equals textCount - 1: the
    // border and the next button go. A turn to index 1 or 2 takes the other branch.
    if (currentTextNumber == textCount - 1) {
        if (AdManager* ads = Ads()) ads->RequestNativeAdNextButton();
        ShowTextBorder(false);
        SetShown(nextButton, false);
        SetShown(greedyGameNext, true);
        SetShown(greedyGameCentre, false);
    } else {
        if (AdManager* ads = Ads()) ads->RequestNativeAdCentreButton();
        SetShown(greedyGameCentre, true);
        SetShown(greedyGameNext, false);
        SetShown(greedyGameBack, false);
    }
    // After a turn forward there is always an earlier page to return to.
    SetShown(backButton, true);
    RenewPressGuard(nextButton);
    RenewPressGuard(backButton);
}

void GameplayController::ShowPrevious() {
    if (AudioController* audio = Audio()) audio->PlayButtonClickSound();
    // Needed when leaving the last page, where ShowNext took the border away; on the other pages
    // it is already up and this changes nothing.
    ShowTextBorder(true);
    StopTypewriter();
    SetShown(Page(currentTextNumber), false);
    --currentTextNumber;
    SetShown(Page(currentTextNumber), true);
    if (currentTextNumber == 0) {
        SetShown(backButton, false);
        SetShown(greedyGameBack, true);
        SetShown(greedyGameNext, false);
        SetShown(greedyGameCentre, false);
    } else {
        SetShown(greedyGameCentre, true);
        SetShown(greedyGameBack, false);
        SetShown(greedyGameNext, false);
    }
    // A page reached by going back has one after it, so next returns here after the last page hid
    // it.
    SetShown(nextButton, true);
    RenewPressGuard(nextButton);
    RenewPressGuard(backButton);
}

void GameplayController::ShowFinishedHeading(bool revealed) {
    if (!finishedHeading) return;
    // A localized heading gets a new tag and looks its words up again, so that it stays in the
    // player's language; the fixed strings serve only a heading without that component.
    if (auto* localized = finishedHeading->GetObject().GetComponent<LocalizedText>()) {
        localized->txtTag = revealed ? revealedHeadingTag : solvedHeadingTag;
        localized->SetLocalizedText();
    } else {
        finishedHeading->text = revealed ? revealedHeading : solvedHeading;
    }
}

void GameplayController::OnOptionPressed() {
    // The handler takes no argument, so the option is found as the control currently selected;
    // with none selected, nothing is judged.
    engine::Object* pressed = GetWorld().SelectedControl();
    if (!pressed) return;
    engine::Image* image = pressed->FindComponentInChildren<engine::Image>(true);
    int n = currentLevel;

    if (pressed == rightAnswer) {
        if (image) image->color = rightColor;
        // Set before the panel appears, because the same heading also serves a revealed answer.
        ShowFinishedHeading(false);
        ShowTextBorder(true);
        SetShown(levelComplete, true);
        SetShown(Page(currentTextNumber), false);
        for (engine::Object* control : {nextButton, backButton, showAnswerButton, tryAgainButton,
                                        greedyGameBack, greedyGameCentre, greedyGameNext})
            SetShown(control, false);
        RecordSolvedCase(n, SolvedBy::OwnAnswer);
        if (AudioController* audio = Audio()) {
            audio->PlayClapSound();
            audio->PlayLevelCompleteSound();
        }
        if (FirebaseController* analytics = Analytics()) analytics->AnalyticsLevelUp(n);
    } else {
        if (image) image->color = wrongColor;
        SetShown(wrongAnswerHint, true);
        SetShown(showAnswerButton, true);
        SetShown(tryAgainButton, true);
        // Takes away the page controls, so that the way on from a wrong answer is the try-again or
        // show-answer button. OnTryAgain brings next back.
        for (engine::Object* control :
             {backButton, nextButton, greedyGameBack, greedyGameCentre, greedyGameNext})
            SetShown(control, false);
        if (AudioController* audio = Audio()) audio->PlayWrongAnswerSound();
        StartSequence(ShowAd());
        if (FirebaseController* analytics = Analytics()) analytics->AnalyticsWrongAnswerEvent(n);
    }
    // Either outcome locks the options, so one showing of the page gives one answer. OnTryAgain
    // unlocks them.
    if (optionsPanel)
        for (engine::Button* button : optionsPanel->ComponentsInChildren<engine::Button>())
            button->interactable = false;
    if (NetworkChecker* net = NetworkChecker::Instance.Get()) net->CheckForInternet();
}

engine::Sequence GameplayController::ShowAd() {
    co_await engine::WaitSeconds{0.5};
    // Looked up after the wait rather than before it, so a manager that went away during that half
    // second is not used.
    BaseAdManager* pacing = BaseAdManager::Instance.Get();
    if (pacing && pacing->IsInterstitialReadyToShow())
        if (AdManager* ads = Ads()) ads->ShowInterstitial();
    // Set even when the pacing held the ad back. LoadNextLevel reads it and then shows no
    // interstitial of its own for this case.
    adShown = true;
}

void GameplayController::OnTryAgain() {
    if (AudioController* audio = Audio()) audio->PlayButtonClickSound();
    // Another try needs a balance above zero but takes no point itself; only ShowAnswer does.
    if (OutOfPoints()) return;
    // Must come before the counter is reset: it is still on the page with the options, which would
    // otherwise stay up behind the first one.
    SetShown(Page(currentTextNumber), false);
    ShowTextBorder(true);
    if (optionsPanel) {
        auto images = optionsPanel->ComponentsInChildren<engine::Image>();
        // The first image found is the panel's own and keeps its colour.
        for (std::size_t i = 1; i < images.size(); ++i) images[i]->color = engine::Color{255, 255, 255, 255};
        for (engine::Button* button : optionsPanel->ComponentsInChildren<engine::Button>())
            button->interactable = true;
    }
    // Back to the first page. The back button was hidden by the wrong answer and stays so, as the
    // first page has nothing before it.
    currentTextNumber = 0;
    SetShown(wrongAnswerHint, false);
    SetShown(nextButton, true);
    SetShown(showAnswerButton, false);
    SetShown(tryAgainButton, false);
    SetShown(Page(0), true);
    SetShown(greedyGameCentre, false);
    SetShown(greedyGameBack, true);
    SetShown(greedyGameNext, false);
}

void GameplayController::ShowAnswer() {
    // Checked before anything changes, so without points the answer stays hidden and the case is
    // not recorded.
    if (OutOfPoints()) return;
    int n = currentLevel;
    if (AudioController* audio = Audio()) audio->PlayClapSound();
    ShowTextBorder(true);
    SetShown(Page(currentTextNumber), false);
    // The point goes through the header when the screen has one and straight to the ledger
    // otherwise; the two are alternatives, so it is taken once.
    if (HeaderScript* header = HeaderScript::instance.Get()) {
        header->RemovePoints(1);
    } else {
        PointsLedger::Request(1, PointsLedger::Operation::Remove);
    }
    ShowFinishedHeading(true);
    SetShown(levelComplete, true);
    for (engine::Object* control : {nextButton, backButton, showAnswerButton, tryAgainButton})
        SetShown(control, false);
    // Recorded as revealed, which keeps it apart from a case solved by the player's own answer.
    RecordSolvedCase(n, SolvedBy::Revealed);
    if (FirebaseController* analytics = Analytics()) analytics->AnalyticsShowAnswerEvent(n);
}

void GameplayController::OnContinue() {
    if (AudioController* audio = Audio()) audio->PlayButtonClickSound();
    LoadNextLevel();
}

void GameplayController::LoadNextLevel() {
    if (AudioController* audio = Audio()) audio->PlayButtonClickSound();
    SetShown(nextButton, false);
    SetShown(greedyGameNext, false);
    SetShown(greedyGameCentre, false);
    platform::SettingsStore& store = platform::Services::Store();
    int n = currentLevel;
    bool rateCase = std::find(rateLevels.begin(), rateLevels.end(), n) != rateLevels.end();
    // Case 205 opens the panel while the stored flag is anything but 1, and the next case is not
    // opened in that branch. Once the flag is 1, or for a case such as 206 that is not listed,
    // play goes straight on.
    if (rateCase && state::StoredNumbers::Read(store, GameState::kRated, 0) != 1) {
        if (PopupPanels* panels = PopupPanels::Instance.Get()) panels->OpenRatePanel();
    } else {
        // Skipped if a wrong answer in this case already had its turn for an ad.
        if (!adShown)
            if (AdManager* ads = Ads()) ads->ShowInterstitial();
        engine::Log::Info("current level" + std::to_string(n));
        CaseOpening::NextCase(n).Run(GetWorld());
    }
    if (AdManager* ads = Ads()) ads->HideBanner();
}

void GameplayController::OnBackBuuttonPressed() {
    if (AdManager* ads = Ads()) ads->RequestNativeAdLevelMenu();
    if (AudioController* audio = Audio()) audio->PlayButtonClickSound();
    GetWorld().LoadScene(state::SceneCatalogue::kLevelMenu);
    // The banner shown by OnStart is taken down on this way out as well as in LoadNextLevel.
    if (AdManager* ads = Ads()) ads->HideBanner();
}

// The namespace is needed: the bare name would find this method first, and it would call itself
// without end.
void GameplayController::IncreaseNumberOfCompletedLevels() { corvain::IncreaseNumberOfCompletedLevels(); }

void GameplayController::HideNextButton() { SetShown(nextButton, false); }
void GameplayController::ShowNextButton() { SetShown(nextButton, true); }
void GameplayController::HidegreedyNextButton() { SetShown(greedyGameNext, false); }
void GameplayController::ShowgreedyNextButton() { SetShown(greedyGameNext, true); }
void GameplayController::HideBackButton() { SetShown(backButton, false); }
void GameplayController::ShowBackButton() { SetShown(backButton, true); }

}  // namespace corvain
