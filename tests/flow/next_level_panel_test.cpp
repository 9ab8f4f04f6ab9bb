/*
 * Checks the panel that follows a solved case: when its way onward appears and where its buttons
 * lead. One half plays case 201 through its pages and question to reach the panel as a player
 * would; the other puts UIManager and NextLevel in a small scene named "Finished" and sets the
 * stored progress directly. Both halves rely on a stored total of 400, against which the next case
 * is judged. Timing tests count single frames on either side of the one-second mark, while the
 * others let the second pass before they press.
 */
#include "flow/next_level_panel.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "caseplay/case_file.hpp"
#include "flow/next_level.hpp"
#include "flow/ui_manager.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// The finished panel of a real case screen, reached by the right option or by showing the answer.
class FinishedCase : public GameFixture {
protected:
    // The base set-up comes first because the store and world used here come from it. The
    // assertion on the content guards the later uses of the optional, and the one on the question
    // stops a test whose screen did not get as far as the options.
    void SetUp() override {
        GameFixture::SetUp();
        content = CaseFile::Load(201);
        ASSERT_TRUE(content);
        // With 400 cases in total, the case after 201 is in range, so btnContinue leads to
        // "Episode2" and not to the list.
        store->SetInt("Number of levels", 400);
        OpenCase(201);
        // One press for each page: the press on the last page brings up the question.
        for (std::size_t i = 0; i < content->pages.size(); ++i) Press("btnNext");
        ASSERT_TRUE(Visible("question"));
    }
    // Names an option control by its role. rightOption counts from 0 and the controls from 1, and
    // the wrong choice is the next option, wrapping at the end: with four options and rightOption
    // 3, the right one is "option-4" and the wrong one (3 + 1) % 4 = 0, "option-1". The case needs
    // at least two options, or both answers would be the same control.
    std::string Option(bool right) {
        int index = right ? content->rightOption
                          : (content->rightOption + 1) % static_cast<int>(content->options.size());
        return "option-" + std::to_string(index + 1);
    }
    void FinishByRightOption() { Press(Option(true)); }
    // The wrong option is pressed first, and btnShowAnswer then ends the case without the right
    // option being chosen.
    void FinishByShowingTheAnswer() {
        Press(Option(false));
        Press("btnShowAnswer");
    }

    // Filled in SetUp; Option reads it without checking, so it must not be called earlier.
    std::optional<CaseFile> content;
};

// The parameter picks the way to the panel: true for the right option, false for a wrong option
// and then the shown answer.
class ContinueDelay : public FinishedCase, public ::testing::WithParamInterface<bool> {};

TEST_P(ContinueDelay, TheContinueControlAppearsOneSecondAfterThePanelShows) {
    Seconds(3);  // time on the question must not count towards the delay
    if (GetParam()) {
        FinishByRightOption();
    } else {
        FinishByShowingTheAnswer();
    }
    ASSERT_TRUE(Visible("levelComplete"));
    EXPECT_FALSE(Visible("btnContinue"));
    // Sixty frames make the second. Checking after 59 and again after one more pins the delay to a
    // single frame, so a change of one frame either way fails here.
    Frames(59);
    EXPECT_FALSE(Visible("btnContinue"));
    Frames(1);
    EXPECT_TRUE(Visible("btnContinue"));
}

INSTANTIATE_TEST_SUITE_P(Path, ContinueDelay, ::testing::Bool(), [](const auto& row) {
    return std::string(row.param ? "right_option" : "show_answer");
});

struct PanelButton {
    const char* button;
    const char* scene;
};

void PrintTo(const PanelButton& c, std::ostream* os) { *os << c.button; }

class FinishedPanelButton : public FinishedCase, public ::testing::WithParamInterface<PanelButton> {};

// The full second is there for btnContinue, which cannot be seen before it; the other two buttons
// simply wait along. The case just finished is 201, hence "Episode2" in the table for btnContinue.
TEST_P(FinishedPanelButton, OpensItsScreen) {
    FinishByRightOption();
    Seconds(1);
    Press(GetParam().button);
    EXPECT_EQ(world().ActiveSceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Table, FinishedPanelButton,
                         ::testing::Values(PanelButton{"btnHome", "MainMenu"},
                                           PanelButton{"btnLevels", "LevelMenu"},
                                           PanelButton{"btnContinue", "Episode2"}),
                         [](const auto& row) { return std::string(row.param.button); });

// The stand-alone finished panel on a screen of its own, its play button calling Continue.
class StandAlonePanel : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Registering only hands over the builder; the scene is built when a test opens it. Tests
        // can therefore still change the store between SetUp and Open.
        world().RegisterScene("Finished", [](engine::World& w) {
            scenes::AddServices(w);
            engine::Object* canvas = ui::MakeCanvas(w);
            engine::Object* panel = w.CreateObject("finishedPanel", canvas);
            auto* manager = panel->AddComponent<UIManager>();
            // The manager exists before the button because the click handler captures its pointer.
            // It is also given the button's object, the one whose appearance the delay test
            // watches.
            manager->playBtn = &ui::MakeButton(panel, "playBtn", "Next case",
                                               engine::RectTransform::Box({0.5f, 0}, {0, 180}, {560, 150}),
                                               ui::Theme::kAccent, [manager] { manager->Continue(); })
                                    ->GetObject();
            // A NextLevel on an object with no panel or buttons around it; StandAloneLeave calls
            // its methods directly.
            w.CreateObject("bare", canvas)->AddComponent<NextLevel>();
        });
        store->SetInt("Number of levels", 400);
    }
};

// Here the button shows on the 59th frame after Open, whereas ContinueDelay counts 60 from the
// moment its panel shows. Both are exact bounds, so a change in how frames are counted moves them.
TEST_F(StandAlonePanel, ThePlayButtonIsHiddenForTheFirstSecond) {
    Open("Finished");
    EXPECT_FALSE(Visible("playBtn"));
    Frames(58);
    EXPECT_FALSE(Visible("playBtn"));
    Frames(1);
    EXPECT_TRUE(Visible("playBtn"));
}

// One stored situation for Continue and the scene it has to open.
struct ContinueCase {
    const char* name;
    int current;
    int rated;  // -1: absent
    const char* scene;
};

void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }

class StandAloneContinue : public StandAlonePanel, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(StandAloneContinue, OpensTheCaseTheRatingPromptOrTheList) {
    const ContinueCase& c = GetParam();
    store->SetInt("Current Level", c.current);
    // An absent "Rated" and a stored 0 are separate rows, since both must bring up the prompt;
    // only the row that stores 1 goes straight on to case 210.
    if (c.rated != -1) store->SetInt("Rated", c.rated);
    Open("Finished");
    Seconds(1);
    Press("playBtn");
    EXPECT_EQ(world().ActiveSceneName(), c.scene);
    // The log text has no space before the number, as in "current level211". It is looked for only
    // where Continue reaches a case or the list; the prompt rows say nothing about it.
    if (std::string(c.scene) != "Rate") {
        EXPECT_TRUE(Logged("current level" + std::to_string(c.current)));
    }
}

// With 400 cases, 401 is past the end and opens the list. Cases 210, 225 and 235 stop at the
// rating prompt when no rating is stored, while 211 does not, so the prompt belongs to particular
// cases.
INSTANTIATE_TEST_SUITE_P(Table, StandAloneContinue,
                         ::testing::Values(ContinueCase{"every_case_finished", 401, -1, "LevelMenu"},
                                           ContinueCase{"ordinary_case", 211, -1, "Episode11"},
                                           ContinueCase{"rate_case_rated", 210, 1, "Episode10"},
                                           ContinueCase{"rate_case_never_rated", 210, -1, "Rate"},
                                           ContinueCase{"rate_case_rated_0", 210, 0, "Rate"},
                                           ContinueCase{"rate_case_225", 225, -1, "Rate"},
                                           ContinueCase{"rate_case_235", 235, -1, "Rate"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Plain function pointers are enough here because the lambdas in the table capture nothing.
struct PanelKind {
    const char* name;
    void (*home)(engine::World&);
    void (*levels)(engine::World&);
};

void PrintTo(const PanelKind& c, std::ostream* os) { *os << c.name; }

class StandAloneLeave : public StandAlonePanel, public ::testing::WithParamInterface<PanelKind> {};

TEST_P(StandAloneLeave, HomeOpensTheMainMenuAndLevelsTheCaseList) {
    Open("Finished");
    GetParam().home(world());
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "MainMenu");
    // Going home has left the scene and its components behind, so "Finished" is loaded afresh
    // before the second way out is tried.
    world().LoadSceneNow("Finished");
    Frames(1);
    GetParam().levels(world());
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
}

// Fetches a component from a named object in the current scene. Neither step is checked for null,
// so the object and the component must exist, which means "Finished" has to be loaded.
template <class T>
T& On(engine::World& w, const char* object) {
    return *w.Find(object)->GetComponent<T>();
}

// UIManager and NextLevel each have their own GoToHome and GoToLevels; the same expectations run
// on both so that the two stay alike.
INSTANTIATE_TEST_SUITE_P(
    Table, StandAloneLeave,
    ::testing::Values(PanelKind{"ui_manager",
                                [](engine::World& w) { On<UIManager>(w, "finishedPanel").GoToHome(); },
                                [](engine::World& w) { On<UIManager>(w, "finishedPanel").GoToLevels(); }},
                      PanelKind{"next_level", [](engine::World& w) { On<NextLevel>(w, "bare").GoToHome(); },
                                [](engine::World& w) { On<NextLevel>(w, "bare").GoToLevels(); }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace corvain::testing
