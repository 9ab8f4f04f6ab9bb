/*
 * Drives the case screen through presses, taps and simulated time, then checks what is visible,
 * which keys were stored, what was logged and which scene is active. A test first puts its balance
 * and progress into the store, then starts the game at a case, walks to the question and answers
 * it. The store and the log are the shared state: the screen reads and writes the store, and the
 * tests read both to see the effect. Seeding has to come before Start, because the screen already
 * acts on the balance while it opens. Waits matter too, since spends, ads and label updates arrive
 * some frames after the press that caused them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_manager.hpp"
#include "ads/base_ad_manager.hpp"
#include "caseplay/gameplay_controller.hpp"
#include "engine/ui.hpp"
#include "points/header_script.hpp"
#include "points/points_ledger.hpp"
#include "scenes/ui_kit.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// A case screen reached through the boot screen; the ad service comes with every screen.
class CaseScreen : public GameFixture {
protected:
    // The base set-up runs first because it provides the store used here. Five points keep the
    // out-of-points warning away, so a test that wants the warning overwrites the balance before
    // calling Start.
    void SetUp() override {
        GameFixture::SetUp();
        store->SetInt("Episode 201 unlock", 1);
        store->SetInt("Number of levels", 400);
        store->SetInt("points", 5);
    }
    // A player who has picked a language: the first case opens without the language screen.
    void Start(int n) {
        // The language key has to be stored before the game starts, or the language panel would
        // lie over the first case. Tests that loop call this again for a fresh start on the same
        // store.
        store->SetInt("Language Selected", 1);
        game->Start();
        OpenCase(n);
    }
    // Looks the controller up again on every call, because opening another case replaces the
    // screen; do not hold the reference across OpenCase. The result of Get is dereferenced
    // unchecked, so a case screen must be open.
    GameplayController& Game() { return *GameplayController::instance.Get(); }
    // Reads the image on the option object itself, not its label. Nothing is checked for null, so
    // the name must be that of an existing option.
    engine::Color OptionColour(const std::string& name) {
        return Game().optionsPanel->FindDescendant(name, false)->GetComponent<engine::Image>()->color;
    }
    // Keeps a key that was never written apart from a stored 0. A reveal stores 0 as its result,
    // so comparing with 0 here also proves that the key was written.
    std::optional<int> Key(const std::string& key) {
        if (!store->HasKey(key)) return std::nullopt;
        return store->GetInt(key);
    }
};

// Expected visibility of the two movement buttons and the three native ad slots. The brace lists
// below rely on this field order: {false, true, true, false, false} means just the next button and
// the back slot are shown.
struct Slots {
    bool back, next, backSlot, centreSlot, nextSlot;
};

TEST_F(CaseScreen, TheControlsAndNativeSlotsFollowThePage) {
    Start(201);  // four story pages and the question
    // The failure text carries the place in the walk, since the same five checks run at several
    // pages.
    auto expect = [&](const char* where, Slots s) {
        EXPECT_EQ(Visible("btnBack"), s.back) << where;
        EXPECT_EQ(Visible("btnNext"), s.next) << where;
        EXPECT_EQ(Visible("nativeBack"), s.backSlot) << where;
        EXPECT_EQ(Visible("nativeCentre"), s.centreSlot) << where;
        EXPECT_EQ(Visible("nativeNext"), s.nextSlot) << where;
    };
    expect("first page", {false, true, true, false, false});
    Press("btnNext");
    expect("second page", {true, true, false, true, false});
    Press("btnNext");
    Press("btnNext");
    Press("btnNext");
    // One press led to page 2 and three more lead to page 5, the question. There is nothing
    // further to turn to, so the next button goes and its ad slot takes over.
    EXPECT_TRUE(Visible("page-5"));
    expect("question", {true, false, false, false, true});
    EXPECT_FALSE(Visible("textBorder"));
    Press("btnBack");
    expect("back to a middle page", {true, true, false, true, false});
    EXPECT_TRUE(Visible("textBorder"));
    Press("btnBack");
    Press("btnBack");
    Press("btnBack");
    // Going back from the question landed on page 4, so three more presses reach page 1. The
    // expected state equals the one at opening, which shows that turning back restores it fully.
    expect("back to the first page", {false, true, true, false, false});
    // The middle and last pages asked for their slots' ads; with their views hidden they wait.
    Seconds(1);
    BaseAdManager& ads = *BaseAdManager::Instance.Get();
    EXPECT_TRUE(ads.nativeCentreLoaded);
    EXPECT_TRUE(ads.nativeNextLoaded);
}

// The page operations are offered to scene bindings too, which may call them past either end.
TEST_F(CaseScreen, TurningPastEitherEndReadsNoPageThatIsNotThere) {
    // The operations are called directly because the buttons are hidden at the two ends and could
    // not make these calls. Two calls go past the start, then the case is reopened and two go past
    // the end. Getting through without a bad page access is the point; the scene name at the end
    // shows that no call left the case.
    Start(203);
    Game().ShowPrevious();
    Game().ShowPrevious();
    OpenCase(203);
    ToQuestion();
    Game().ShowNext();
    Game().ShowNext();
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Episode3");
}

TEST_F(CaseScreen, OpeningRecordsTheCaseAndLaysOutItsTexts) {
    Start(203);
    EXPECT_EQ(store->GetInt("LastPlayedLevel"), 203);
    EXPECT_EQ(Text("txt-Progress"), "203");
    EXPECT_TRUE(Logged("native ad request"));

    // The case screen's text layout, in reference units, as the screen is asked to lay it out.
    // The story and solution boxes are 434 high (the x offsets stay; the height moves the y ones).
    struct TextLayout {
        // One expected row per label. The offsets are the left and right edges relative to the
        // anchors, so 124.75 and -124.75 make a box 249.5 units narrower than its parent. An empty
        // y or height, or a false black, means that property is not checked for the row.
        std::string where;
        engine::Label* label;
        engine::Vec2 anchorMin, anchorMax;
        float leftOffset, rightOffset;
        std::optional<float> y, height;
        bool black;
    };
    std::vector<TextLayout> table;
    // The last entry is the question page, which has no story label to measure, so the loop stops
    // before it. Writing page + 1 < size() instead of subtracting keeps an empty list from
    // wrapping round to a huge unsigned bound.
    for (std::size_t page = 0; page + 1 < Game().riddleText.size(); ++page)
        table.push_back(
            {"page " + std::to_string(page + 1),
             Game().riddleText[page]->FindDescendant("text", false)->GetComponent<engine::Label>(),
             {0, 0.5f},
             {1, 0.5f},
             124.75f,
             -124.75f,
             -360,
             434,
             true});
    // The option labels stretch with their button in both directions, so their height follows the
    // parent and there is no fixed y or height to compare.
    for (const char* option : {"option-1", "option-2", "option-3"})
        table.push_back(
            {option,
             Game().optionsPanel->FindDescendant(option, false)->FindComponentInChildren<engine::Label>(true),
             {0, 0},
             {1, 1},
             20,
             -20,
             std::nullopt,
             std::nullopt,
             false});
    table.push_back(
        {"solution",
         Game().levelComplete->FindDescendant("solutionText", false)->GetComponent<engine::Label>(),
         {0, 0.5f},
         {1, 0.5f},
         81,
         -112,
         -360,
         434,
         true});
    // Three options and the solution make four rows, so six demands at least two story pages.
    // Without this a case with no pages would pass unnoticed.
    ASSERT_GE(table.size(), 6u);
    for (const TextLayout& row : table) {
        engine::Label* label = row.label;
        // Stops the test before the label is dereferenced on the next line.
        ASSERT_NE(label, nullptr) << row.where;
        const engine::RectTransform& box = label->GetObject().layout;
        EXPECT_EQ(label->fontSize, 50) << row.where;
        EXPECT_TRUE(label->bestFit) << row.where;
        EXPECT_EQ(label->maxSize, 50) << row.where;
        EXPECT_EQ(box.anchorMin, row.anchorMin) << row.where;
        EXPECT_EQ(box.anchorMax, row.anchorMax) << row.where;
        EXPECT_FLOAT_EQ(box.offsetMin.x, row.leftOffset) << row.where;
        EXPECT_FLOAT_EQ(box.offsetMax.x, row.rightOffset) << row.where;
        if (row.y) {
            EXPECT_FLOAT_EQ(label->GetObject().LocalPosition().y, *row.y) << row.where;
        }
        if (row.height) {
            EXPECT_FLOAT_EQ(box.SizeDelta().y, *row.height) << row.where;
        }
        if (row.black) {
            EXPECT_EQ(label->color, engine::Color::Black()) << row.where;
        }
    }

    // The solution text is lifted out of its holder, straight under the finished panel.
    EXPECT_TRUE(Logged("levelCompleteText name solutionText"));
    engine::Object* finished = Game().levelComplete;
    EXPECT_EQ(finished->FindDescendant("solutionText", false)->Parent(), finished);
    // and, a moment after opening, the finished panel is the last child, drawn on top.
    Frames(1);
    EXPECT_EQ(finished->SiblingIndex(), finished->Parent()->ChildCount() - 1);
}

// The game screen draws above the movement bar copied in after it, and a pop-up placed on the
// game screen stays above the finished-case panel even though that moves last after opening.
TEST_F(CaseScreen, TheGameScreenCoversTheBarAndAPopUpCoversTheFinishedPanel) {
    // The empty balance is what brings up the warning panel, so it must be stored before the case
    // opens.
    store->SetInt("points", 0);
    Start(201);
    engine::Object* screen = world().Find("GameScreen");
    engine::Object* bar = world().Find("movementBar");
    ASSERT_TRUE(screen && bar);
    // Sibling indexes can be compared only under one parent, so this has to hold before the order
    // is checked. The higher index is drawn later and therefore on top.
    ASSERT_EQ(screen->Parent(), bar->Parent());
    EXPECT_GT(screen->SiblingIndex(), bar->SiblingIndex());

    engine::Object* warning = world().Find("warningPanel");
    ASSERT_NE(warning, nullptr) << "an empty balance shows the warning as the case opens";
    // Gives the finished panel time to make its move to the end, so that the order is checked
    // after the move and not before it.
    Frames(2);
    ASSERT_EQ(warning->Parent(), screen);
    EXPECT_EQ(warning->SiblingIndex(), screen->ChildCount() - 1);
    EXPECT_LT(Game().levelComplete->SiblingIndex(), warning->SiblingIndex());
}

TEST_F(CaseScreen, ARightAnswerFinishesTheCaseAndWritesEveryProgressKey) {
    Start(201);
    ToQuestion();
    Press("option-2");
    EXPECT_TRUE(Visible("levelComplete"));
    EXPECT_EQ(Text("levelComplete/heading"), "Case solved");
    EXPECT_FALSE(Visible("page-5"));
    // The theme's colours, not the controller's own fields: those are what the scene may get wrong.
    EXPECT_EQ(OptionColour("option-2"), ui::Theme::kOptionColours.right.face);
    EXPECT_EQ(Game()
                  .optionsPanel->FindDescendant("option-2", false)
                  ->FindComponentInChildren<engine::Label>(true)
                  ->color,
              ui::Theme::kOptionColours.right.text);
    for (const char* hidden :
         {"btnNext", "btnBack", "btnShowAnswer", "btnTryAgain", "nativeBack", "nativeCentre", "nativeNext"})
        EXPECT_FALSE(Visible(hidden)) << hidden;
    // Finishing 201 by an own answer stores result 1 and also prepares the next case: 202 is
    // unlocked and becomes the current level, while the furthest finished case is 201.
    EXPECT_EQ(Key("Episode 201 result"), 1);
    EXPECT_EQ(Key("Total Completed levels"), 1);
    EXPECT_EQ(Key("Max Complete Level"), 201);
    EXPECT_EQ(Key("Level complete 201"), 1);
    EXPECT_EQ(Key("Episode 202 unlock"), 1);
    EXPECT_EQ(Key("Current Level"), 202);
    EXPECT_TRUE(Logged("Max Complete Level 201"));
    EXPECT_TRUE(Logged("analytics") == false);  // no analytics controller placed: skipped
    auto& played = Audio().History();
    // Guards the size() - 2 below, which would wrap round on a shorter history. Counting from the
    // end lets other sounds come before these two.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[played.size() - 2].clip, "audio/clapSound.wav");
    EXPECT_EQ(played.back().clip, "audio/levelCompleteSound.wav");
}

TEST_F(CaseScreen, AWrongAnswerOffersTryAgainAndShowAnswerAndLocksTheOptions) {
    Start(201);
    ToQuestion();
    Press("option-1");
    EXPECT_EQ(OptionColour("option-1"), ui::Theme::kOptionColours.wrong.face);
    EXPECT_TRUE(Visible("btnShowAnswer"));
    EXPECT_TRUE(Visible("btnTryAgain"));
    EXPECT_FALSE(Visible("btnBack"));
    EXPECT_FALSE(Visible("levelComplete"));
    // A wrong answer stores no result, which is why a right answer after trying again can still
    // count as the player's own.
    EXPECT_FALSE(store->HasKey("Episode 201 result"));
    for (auto* button : Game().optionsPanel->ComponentsInChildren<engine::Button>())
        EXPECT_FALSE(button->interactable);
    // The interstitial comes half a second after the wrong answer, to the frame.
    Frames(29);
    // Twenty-nine frames have passed and the ad is still due; the thirtieth completes the half
    // second at sixty frames a second. An added frame anywhere after the press would upset this
    // pair of checks.
    EXPECT_FALSE(Game().adShown);
    Frames(1);
    EXPECT_TRUE(Game().adShown);

    Press("btnTryAgain");
    EXPECT_TRUE(Visible("page-1"));
    EXPECT_FALSE(Visible("btnTryAgain"));
    EXPECT_EQ(OptionColour("option-1"), engine::Color::White());
    // The panel has an image of its own with alpha 0. Resetting the options to white must not
    // reach it, or an opaque sheet would appear behind them.
    EXPECT_EQ(Game().optionsPanel->GetComponent<engine::Image>()->color.a, 0)
        << "the panel keeps its own colour";
    for (auto* button : Game().optionsPanel->ComponentsInChildren<engine::Button>())
        EXPECT_TRUE(button->interactable);
}

// What the player reads on each option: the theme's pair for its state, never a faded copy.
TEST_F(CaseScreen, EachAnswerStateShowsItsOwnFaceAndTextAndAWrongAnswerSaysWhatTheButtonsDo) {
    const OptionColours& look = ui::Theme::kOptionColours;
    // Compares face and text together, since a state is readable only as a pair. Dimming must be
    // off because the disabled state already has its own colours, and fading would alter them.
    auto expectLook = [&](const char* option, const OptionColours::State& state, const char* when) {
        engine::Object* o = Game().optionsPanel->FindDescendant(option, false);
        ASSERT_NE(o, nullptr) << option;
        EXPECT_EQ(o->GetComponent<engine::Image>()->color, state.face) << option << " " << when;
        EXPECT_EQ(o->FindComponentInChildren<engine::Label>()->color, state.text) << option << " " << when;
        EXPECT_FALSE(o->GetComponent<engine::Button>()->dimWhenDisabled);
    };
    Start(201);
    ToQuestion();
    EXPECT_FALSE(Visible("wrongAnswerHint"));
    for (const char* o : {"option-1", "option-2", "option-3"}) expectLook(o, look.normal, "at first");

    Press("option-1");
    expectLook("option-1", look.wrong, "chosen wrong");
    // Option 2 is the right answer here, yet it looks just like the other locked option, so a
    // wrong choice does not give the answer away.
    expectLook("option-2", look.disabled, "locked");
    expectLook("option-3", look.disabled, "locked");
    EXPECT_EQ(Text("wrongAnswerHint"), "Not this one. Try again for free, or show the answer for one point.");

    Press("btnTryAgain");
    ToQuestion();
    EXPECT_FALSE(Visible("wrongAnswerHint"));
    for (const char* o : {"option-1", "option-2", "option-3"}) expectLook(o, look.normal, "after try again");
}

TEST_F(CaseScreen, EveryStoryPageOfACaseIsSizedForAllOfItsPages) {
    Start(201);
    std::vector<engine::Label*> stories;
    for (std::size_t i = 0; i + 1 < Game().riddleText.size(); ++i)
        stories.push_back(Game().riddleText[i]->FindDescendant("text", false)->GetComponent<engine::Label>());
    ASSERT_GE(stories.size(), 2u);
    Seconds(0.1);  // typing has begun on page 1
    for (engine::Label* story : stories) {
        // Checked while page 1 is still typing: the sizing text must already hold the full stories
        // and be the same on every page, so the letters neither shrink during typing nor change
        // size from page to page.
        EXPECT_EQ(story->fitText, stories[0]->fitText);
        EXPECT_TRUE(story->bestFit);
    }
    Press("page-1/text");
    // The press on the story has finished the typing, so the label now holds its whole text and
    // can be searched for in the sizing text. Four story pages are joined by three separators,
    // hence one less than the number of pages.
    const std::string& fit = stories[0]->fitText;
    EXPECT_NE(fit.find(stories[0]->text), std::string::npos) << "the page's own story is one of them";
    EXPECT_EQ(std::count(fit.begin(), fit.end(), engine::Label::kFitSeparator),
              static_cast<long>(stories.size() - 1));
}

// The hint depends on one stored flag and not on the page, so a tap on page 2 also removes it from
// page 1 and from cases opened later.
TEST_F(CaseScreen, TheTapHintShowsUntilTheStoryHasOnceBeenTappedThenNeverAgain) {
    Start(201);
    EXPECT_EQ(Text("page-1/storyTapHint"), "Tap the story to show it all");
    Press("btnNext");
    EXPECT_TRUE(Visible("page-2/storyTapHint")) << "pressing next is not the tap";
    TapAt(540, 600);  // on the story
    EXPECT_EQ(Key("Story tap used"), 1);
    EXPECT_FALSE(Visible("page-2/storyTapHint"));
    Press("btnBack");
    EXPECT_FALSE(Visible("page-1/storyTapHint"));
    OpenCase(202);
    EXPECT_TRUE(Visible("page-1"));
    EXPECT_FALSE(Visible("page-1/storyTapHint")) << "remembered across cases";
}

TEST_F(CaseScreen, WrongThenTryAgainThenRightCountsAsOwnAnswerWithNoInterstitialOnContinuing) {
    Start(201);
    ToQuestion();
    Press("option-3");
    Seconds(0.5);
    Press("btnTryAgain");
    ToQuestion();
    Press("option-2");
    EXPECT_EQ(Key("Episode 201 result"), 1);
    EXPECT_EQ(Key("Total Completed levels"), 1);
    Seconds(1);
    // The wrong answer has had its own interstitial by now, so the count is taken after the waits.
    // Comparing before and after isolates what continuing asks for, where a plain log search would
    // also find the earlier request.
    int before = CountLogged("admob interstitial requested");
    Press("btnContinue");
    Seconds(0.5);
    EXPECT_EQ(CountLogged("admob interstitial requested"), before);
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Episode2");
}

TEST_F(CaseScreen, ContinuingWithoutAWrongAnswerAsksForAnInterstitial) {
    Start(201);
    ToQuestion();
    Press("option-2");
    Seconds(1);
    Press("btnContinue");
    // The logged number is the case just finished, although the stored current level has already
    // moved on to 202.
    EXPECT_TRUE(Logged("current level201"));
    // Nothing was loaded yet, so the show request starts a load.
    Seconds(0.2);
    EXPECT_TRUE(Logged("admob interstitial requested"));
}

TEST_F(CaseScreen, ARevealSpendsAPointOneSecondLaterAndFinishesTheCase) {
    // Starting from 4 shows that the total is raised by one and not simply set to 1.
    store->SetInt("Total Completed levels", 4);
    Start(201);
    ToQuestion();
    Press("option-1");
    Press("btnShowAnswer");
    EXPECT_TRUE(Visible("levelComplete"));
    EXPECT_EQ(Text("levelComplete/heading"), "Answer shown") << "not told as an own solve";
    for (const char* hidden : {"btnShowAnswer", "btnTryAgain", "btnNext", "btnBack"})
        EXPECT_FALSE(Visible(hidden)) << hidden << " after the reveal";
    // Result 0 marks an answer that was shown, against 1 for an own solve. Progress still moves on
    // in the same way: the total rises and case 202 opens.
    EXPECT_EQ(Key("Episode 201 result"), 0);
    EXPECT_EQ(Key("Total Completed levels"), 5);
    EXPECT_EQ(Key("Current Level"), 202);
    EXPECT_EQ(Key("Episode 202 unlock"), 1);
    EXPECT_EQ(Text("txtPoints"), "5");
    // Stops one frame short of the second, when the balance must still be 5. The next frame stores
    // 4, and the header label follows a frame later. Before the double colon the name means the
    // type and not the fixture's method, because lookup there ignores functions.
    Seconds(1.0 - Game::kFrame);
    EXPECT_EQ(Text("txtPoints"), "5");
    EXPECT_EQ(HeaderScript::GetPoints(), 5);
    Frames(1);
    EXPECT_EQ(store->GetInt("points"), 4);
    Frames(1);
    EXPECT_EQ(Text("txtPoints"), "4");
}

// A reveal writes its result whatever was stored, so 1 becomes 0 and the total goes from 1 to 2. A
// right answer leaves an existing result alone: the heading still says solved, but the result
// stays 0 and the total 2.
TEST_F(CaseScreen, ARevealAfterASolveCountsAgainAndARightAnswerAfterARevealChangesNothing) {
    store->SetInt("Episode 201 result", 1);
    store->SetInt("Total Completed levels", 1);
    Start(201);
    ToQuestion();
    Press("option-1");
    Press("btnShowAnswer");
    EXPECT_EQ(Key("Episode 201 result"), 0);
    EXPECT_EQ(Key("Total Completed levels"), 2);

    OpenCase(201);
    ToQuestion();
    Press("option-2");
    EXPECT_EQ(Text("levelComplete/heading"), "Case solved");
    EXPECT_EQ(Key("Episode 201 result"), 0);
    EXPECT_EQ(Key("Total Completed levels"), 2);
}

TEST_F(CaseScreen, ARevealAtBalanceOneLeavesZeroAndThenTheNextCaseStepShowsTheWarning) {
    store->SetInt("points", 1);
    Start(201);
    ToQuestion();
    Press("option-1");
    Press("btnShowAnswer");
    // The spend lands after a full second; continuing any sooner would still find a balance of 1
    // and not show what is tested here.
    Seconds(1);
    EXPECT_EQ(store->GetInt("points"), 0);
    Frames(1);
    EXPECT_EQ(HeaderScript::GetPoints(), 0);
    Press("btnContinue");
    Frames(1);
    EXPECT_TRUE(Logged("show warning panel"));
    // At zero points continuing brings up the warning and stays on case 201, even though 202 is
    // already unlocked.
    EXPECT_EQ(world().ActiveSceneName(), "Episode1");
    engine::Object* warning = world().Find("warningPanel");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Parent(), world().Find("GameScreen"));
}

TEST_F(CaseScreen, AnEmptyBalanceStopsTryAgainAndShowAnswer) {
    store->SetInt("points", 0);
    Start(201);
    EXPECT_TRUE(Logged("show warning panel")) << "opening warns but goes on";
    EXPECT_EQ(Find("warningPanel")->Parent(), Find("GameScreen"));
    // The warning covers the movement bar too: a tap on the next button reaches nothing.
    engine::Rect next = Find("btnNext")->WorldRect();
    TapAt(next.Center().x, next.Center().y);
    EXPECT_TRUE(Visible("page-1"));
    Press("warningPanel/btnClose");
    TapAt(next.Center().x, next.Center().y);
    EXPECT_TRUE(Visible("page-2"));
    Press("btnBack");
    ToQuestion();
    Press("option-1");
    Press("btnTryAgain");
    // Try again is refused, so the question stays up with its buttons. The refused reveal likewise
    // writes no result and does not push the balance below zero.
    EXPECT_FALSE(Visible("page-1"));
    EXPECT_TRUE(Visible("btnTryAgain"));
    Press("btnShowAnswer");
    EXPECT_FALSE(Visible("levelComplete"));
    EXPECT_FALSE(store->HasKey("Episode 201 result"));
    EXPECT_EQ(store->GetInt("points"), 0);
}

// At no points try again and show answer only bring up the warning: the line under the options
// says how to earn the point instead, and goes back to the usual line once a point is in.
TEST_F(CaseScreen, TheWrongAnswerLineSaysWhatThePlayerCanDoAtTheirBalance) {
    const std::string usual = "Not this one. Try again for free, or show the answer for one point.";
    const std::string outOfPoints =
        "Not this one. You are out of points: watch a short video in the shop for 2, then try again (free) "
        "or show the answer (one point).";
    store->SetInt("points", 0);
    Start(201);
    Press("warningPanel/btnClose");
    ToQuestion();
    Press("option-1");
    EXPECT_EQ(Text("wrongAnswerHint"), outOfPoints);
    // The ledger adds the points about a second after the request: at 0.9 seconds the old line
    // must still stand, and at 1.1 the usual one is back.
    PointsLedger::Request(2, PointsLedger::Operation::Add);
    Seconds(0.9);
    EXPECT_EQ(Text("wrongAnswerHint"), outOfPoints) << "the points are not in yet";
    Seconds(0.2);
    EXPECT_EQ(Text("wrongAnswerHint"), usual);
    // Written straight to the store, past the ledger, to show that the line follows the stored
    // balance by the next frame while the question is open.
    store->SetInt("points", 0);
    Frames(1);
    EXPECT_EQ(Text("wrongAnswerHint"), outOfPoints);
}

// Continuing after cases 205, 215 and 225 asks for a rating until the player has rated; after
// any other case, or once rated, it opens the next case.
TEST_F(CaseScreen, ContinuingAsksForTheRatingAfterTheRateCasesUntilRated) {
    struct Row {
        int n;
        bool rated;
        bool asks;
    };
    const Row rows[] = {{205, false, true}, {215, false, true},  {225, false, true},  {205, true, false},
                        {225, true, false}, {204, false, false}, {216, false, false}, {226, false, false}};
    for (const Row& row : rows) {
        // Stored before Start so that it is in place when continuing decides between the rating
        // and the next case.
        if (row.rated) store->SetInt("Rated", 1);
        Start(row.n);
        ToQuestion();
        // The right option differs between cases, so its number is read from the last character of
        // its name: for "option-2", '2' - '0' gives 2. This works for single-digit options.
        Press("option-" + std::to_string(Game().rightAnswer->Name().back() - '0'));
        Seconds(1);
        Press("btnContinue");
        Frames(1);
        const std::string where = std::to_string(row.n) + (row.rated ? " rated" : "");
        EXPECT_EQ(Logged("on OpenRatePanel"), row.asks) << where;
        EXPECT_EQ(Visible("ratePanel"), row.asks) << where;
        // While the rating is asked the scene stays, so 205 gives Episode5; once rated it moves on
        // and 205 gives Episode6.
        EXPECT_EQ(world().ActiveSceneName(), "Episode" + std::to_string(row.n - 200 + (row.asks ? 0 : 1)))
            << where;
        // The log and the rated key outlive a row. Left in place, an earlier request for the
        // rating would count for the next row, and so would an earlier rating.
        log->Clear();
        store->DeleteKey("Rated");
    }
}

// "Max Complete Level" is the furthest case finished: replaying an older one, by either way of
// finishing it, leaves it where it was.
TEST_F(CaseScreen, FinishingAnOlderCaseAgainKeepsTheFurthestFinishedCase) {
    store->SetInt("Max Complete Level", 230);
    Start(201);
    ToQuestion();
    Press("option-2");
    EXPECT_EQ(Key("Max Complete Level"), 230) << "own answer";
    OpenCase(202);
    ToQuestion();
    // Picks an option that is surely wrong, since the reveal button appears after a wrong answer:
    // option 2 if the first is right, otherwise option 1.
    Press("option-" + std::to_string(Game().rightAnswer->Name().back() == '1' ? 2 : 1));
    Press("btnShowAnswer");
    EXPECT_EQ(Key("Max Complete Level"), 230) << "reveal";
    // 231 is one past the seeded 230, the smallest step that must move the mark.
    OpenCase(231);
    ToQuestion();
    Press("option-" + std::to_string(Game().rightAnswer->Name().back() - '0'));
    EXPECT_EQ(Key("Max Complete Level"), 231) << "a further case moves it on";
}

// With 400 levels set, finishing case 400 still stores 401 as current and unlocked. Continuing has
// to notice that there is no such case and open the list instead.
TEST_F(CaseScreen, ContinuingAfterTheLastCaseOpensTheEpisodeList) {
    UseAssetFolder();
    WriteAsset("cases/case-400.xml", MiniCase(400));
    Start(400);
    ToQuestion();
    Press("option-2");
    EXPECT_EQ(Key("Current Level"), 401);
    EXPECT_EQ(Key("Episode 401 unlock"), 1);
    Seconds(1);
    Press("btnContinue");
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
}

TEST_F(CaseScreen, TheBackKeyOpensTheEpisodeList) {
    Start(202);
    world().GetInput().PressBackKey();
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
    Seconds(1);
    // The list's ad was asked for, and a native tile of the list took it.
    EXPECT_TRUE(Logged("native LevelMenu ad handler loaded"));
    EXPECT_TRUE(Logged("start nativeLevelMenuLoaded ad request"));
}

// A reveal followed at once by leaving the screen must still cost its point.
TEST_F(CaseScreen, ASpendIsStoredEvenWhenTheScreenIsLeftBeforeItsSecond) {
    Start(201);
    ToQuestion();
    Press("option-1");
    Press("btnShowAnswer");
    // The back key comes with no wait, so the spend is still pending when the case screen goes.
    // The balance falling from 5 to 4 a second later shows that the spend does not depend on that
    // screen.
    world().GetInput().PressBackKey();
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
    Seconds(1);
    EXPECT_EQ(store->GetInt("points"), 4);
}

}  // namespace
}  // namespace corvain::testing
