/*
 * Checks the typewriter first alone on a bare label, frame by frame, and then on the story pages
 * of a real case. Starting stores a story and begins a run, which takes its text after a short
 * first wait and then reveals one UTF-16 code unit per step. Stopping puts the whole current story
 * on the label at once. A start during a run only replaces the stored story, and hiding the object
 * ends the run without clearing its running flag. The expected frame numbers rest on 60 frames a
 * second and steps of 0.07 s.
 */
#include "caseplay/type_lines.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "caseplay/case_file.hpp"
#include "caseplay/gameplay_controller.hpp"
#include "engine/ui.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// One typewriter on a label that starts out as "old", alone on a screen.
class Typewriter : public GameFixture {
protected:
    // The scene is built when it is opened, so the pointers can be fetched only after that. A
    // failed ASSERT in here also keeps the test body from running with null pointers.
    void SetUp() override {
        GameFixture::SetUp();
        world().RegisterScene("Typewriter", [](engine::World& w) {
            engine::Object* canvas = w.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::Object* story = w.CreateObject("story", canvas);
            story->AddComponent<engine::Label>()->text = "old";
            story->AddComponent<TypeLines>();
        });
        Open("Typewriter");
        object = world().Find("story");
        ASSERT_NE(object, nullptr);
        typer = object->GetComponent<TypeLines>();
        label = object->GetComponent<engine::Label>();
    }

    // The objects belong to the world; these pointers hold only while the scene opened in SetUp is
    // still there.
    engine::Object* object = nullptr;
    TypeLines* typer = nullptr;
    engine::Label* label = nullptr;
};

TEST_F(Typewriter, LogsTheStoryThenTypesOneCharacterEveryStepOnTheGameClock) {
    typer->StartTyping("abc");
    EXPECT_TRUE(Logged("storyabc"));
    EXPECT_TRUE(typer->routineRunning);
    EXPECT_EQ(label->text, "old") << "even the short first wait lasts into the next frame";

    // Steps are due at 0.001 s and then every 0.07 s: frames 1, 5 and 9; the run ends on 13.
    const std::vector<std::string> expected = {"a",  "a",   "a",   "a",   "ab",  "ab", "ab",
                                               "ab", "abc", "abc", "abc", "abc", "abc"};
    for (std::size_t frame = 1; frame <= expected.size(); ++frame) {
        Frames(1);
        EXPECT_EQ(label->text, expected[frame - 1]) << "frame " << frame;
        // The flag outlasts the last character: "abc" is complete on frame 9, but one more step is
        // waited out before the run ends on frame 13.
        EXPECT_EQ(typer->routineRunning, frame < 13) << "frame " << frame;
    }
}

// For "abc" the end is due at 0.001 + 3 * 0.07 = 0.211 s. Frame 12 is at 0.200 s and frame 13 at
// 0.217 s, so endFrame is 13.
struct RunLength {
    const char* name;
    const char* story;
    int endFrame;  // first frame at or after 0.001 + 0.07 * code units seconds
};

// Lets GoogleTest show the row's name in its messages instead of the raw bytes of the struct.
void PrintTo(const RunLength& c, std::ostream* os) { *os << c.name; }

class TypewriterRunLength : public Typewriter, public ::testing::WithParamInterface<RunLength> {};

TEST_P(TypewriterRunLength, EndsAfterTheFirstWaitPlusOneStepPerUtf16CodeUnit) {
    const RunLength& c = GetParam();
    typer->StartTyping(c.story);
    // Stops one frame short to pin the end from both sides. For the empty story this is zero
    // frames: the run is still on right after the start and ends with the first frame.
    Frames(c.endFrame - 1);
    EXPECT_TRUE(typer->routineRunning);
    Frames(1);
    EXPECT_FALSE(typer->routineRunning);
    EXPECT_EQ(label->text, c.story);
    Seconds(1);
    EXPECT_EQ(label->text, c.story);
}

// The accented row has 9 bytes in UTF-8 but 6 code units: 0.421 s, thus frame 26. An emoji takes
// two units, so "a" with one emoji ends on frame 13 just as "abc" does, and two emoji make four
// units, 0.281 s and frame 17.
INSTANTIATE_TEST_SUITE_P(Table, TypewriterRunLength,
                         ::testing::Values(RunLength{"empty", "", 1}, RunLength{"one", "a", 5},
                                           RunLength{"three", "abc", 13},
                                           RunLength{"basic_plane_accents", "h\u00e9llo\u2014", 26},
                                           RunLength{"emoji_counts_twice", "a\U0001F50D", 13},
                                           RunLength{"two_emoji", "\U0001F50D\U0001F5DD", 17}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Typewriter, ACharacterOutsideTheBasicPlaneShowsOnItsSecondStep) {
    typer->StartTyping("a\U0001F50Db");
    Frames(1);
    EXPECT_EQ(label->text, "a");
    Frames(4);  // frame 5: the first half of the emoji adds nothing visible
    EXPECT_EQ(label->text, "a");
    Frames(4);  // frame 9
    EXPECT_EQ(label->text, "a\U0001F50D");
    Frames(4);  // frame 13
    EXPECT_EQ(label->text, "a\U0001F50Db");
}

// A second call, at once or part-way, only replaces the story: the run types what it started with.
class TypewriterSecondStart : public Typewriter, public ::testing::WithParamInterface<int> {};

TEST_P(TypewriterSecondStart, KeepsTheRunGoingWithTheTextItTook) {
    typer->StartTyping("abc");
    Frames(GetParam());
    typer->StartTyping("xyz");
    EXPECT_EQ(typer->story, "xyz");
    EXPECT_FALSE(Logged("storyxyz"));
    // Brings the total to 13 frames whatever the parameter, the length of a run of three
    // characters. A restarted run would still be going here.
    Frames(13 - GetParam());
    EXPECT_EQ(label->text, "abc");
    EXPECT_FALSE(typer->routineRunning);
    EXPECT_EQ(CountLogged("story"), 1);
}

// One frame is just after the run took its text, six is part-way, and twelve is the last frame
// before it ends.
INSTANTIATE_TEST_SUITE_P(Table, TypewriterSecondStart, ::testing::Values(1, 6, 12),
                         [](const auto& row) { return "after_" + std::to_string(row.param) + "_frames"; });

// Before its first wait is over the run has not taken its text yet, so it types the newer story.
TEST_F(Typewriter, ASecondStartBeforeTheFirstWaitEndsIsTheStoryTyped) {
    typer->StartTyping("abc");
    typer->StartTyping("xyz");
    Frames(13);
    EXPECT_EQ(label->text, "xyz");
    EXPECT_FALSE(typer->routineRunning);
    // The one line logged belongs to the first call, even though the second story is the one
    // typed.
    EXPECT_EQ(CountLogged("story"), 1);
}

TEST_F(Typewriter, StopTypingWithNoStoryEmptiesTheLabel) {
    typer->StopTyping();
    EXPECT_EQ(label->text, "");
}

TEST_F(Typewriter, StopTypingDuringARunShowsTheCurrentStoryOnceAndNothingFollows) {
    typer->StartTyping("abcdef");
    Frames(5);
    ASSERT_EQ(label->text, "ab");
    // The run still holds "abcdef" while the stored story is now another one. Stopping shows the
    // stored one.
    typer->StartTyping("the whole story");
    typer->StopTyping();
    EXPECT_EQ(label->text, "the whole story");
    // Far longer than "abcdef" needs, which would be over after 0.421 s, so a run that was still
    // alive would have overwritten the label by now.
    Seconds(2);
    EXPECT_EQ(label->text, "the whole story");
}

TEST_F(Typewriter, HidingEndsTheRunAndLaterStartsOnlyReplaceTheStory) {
    typer->StartTyping("abcdef");
    Frames(5);
    ASSERT_EQ(label->text, "ab");
    object->SetActive(false);
    Seconds(1);
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(label->text, "ab");
    // The flag stays set although nothing types any more. The next start therefore counts as a
    // second one: it replaces the story, logs nothing and leaves the label at "ab".
    EXPECT_TRUE(typer->routineRunning);

    typer->StartTyping("new");
    EXPECT_EQ(typer->story, "new");
    EXPECT_FALSE(Logged("storynew"));
    Seconds(2);
    EXPECT_EQ(label->text, "ab");
}

// The typewriters of a real case screen, one per story page.
class CaseTyping : public GameFixture {
protected:
    // Pages count from 1 while riddleText counts from 0. Returns null without an open case, for a
    // page out of range, or when the page has no text label.
    engine::Label* PageText(int page) {
        GameplayController* controller = GameplayController::instance.Get();
        if (!controller || page < 1 || page > static_cast<int>(controller->riddleText.size())) return nullptr;
        engine::Object* text = controller->riddleText[page - 1]->FindChild("text");
        return text ? text->GetComponent<engine::Label>() : nullptr;
    }
};

TEST_F(CaseTyping, TheFirstPageTypesWhenTheCaseOpensAndNextCompletesIt) {
    std::optional<CaseFile> content = CaseFile::Load(201);
    ASSERT_TRUE(content);
    const std::string& story = content->pages[0].text;
    OpenCase(201);
    EXPECT_TRUE(Logged("story" + story));
    engine::Label* text = PageText(1);
    ASSERT_NE(text, nullptr);
    // Opening the case has already let the first step pass. substr counts bytes, so this relies on
    // the story beginning with a single-byte character.
    EXPECT_EQ(text->text, story.substr(0, 1));
    Seconds(2);
    ASSERT_GT(text->text.size(), 1u);
    ASSERT_LT(text->text.size(), story.size());
    // The label must hold an exact beginning of the story, however far the typing has come.
    EXPECT_EQ(story.compare(0, text->text.size(), text->text), 0) << text->text;

    Press("btnNext");
    EXPECT_EQ(text->text, story);
    engine::Label* second = PageText(2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Visible("page-2"));
    EXPECT_TRUE(Logged("story" + content->pages[1].text));
    Frames(1);
    EXPECT_EQ(second->text, content->pages[1].text.substr(0, 1));
    Seconds(2);
    // Two seconds on, with page 2 typing, page 1 is still whole: no late step of its own run has
    // cut it back.
    EXPECT_EQ(text->text, story);
}

struct ComeBack {
    const char* name;
    bool miniCase;       // short pages, typed to the end before the player moves on
    // One second shows about 15 characters, which leaves a real story unfinished. Two seconds are
    // enough to end a run of up to 28 code units, since 0.001 + 28 * 0.07 = 1.961 s.
    double secondsEach;  // time spent on each page
};

void PrintTo(const ComeBack& c, std::ostream* os) { *os << c.name; }

class CaseTypingComeBack : public CaseTyping, public ::testing::WithParamInterface<ComeBack> {};

TEST_P(CaseTypingComeBack, EveryPageShowsItsWholeStoryWhenThePlayerReturnsToIt) {
    const ComeBack& c = GetParam();
    if (c.miniCase) {
        UseAssetFolder();
        WriteAsset("cases/case-201.xml", MiniCase(201));
    }
    std::optional<CaseFile> content = CaseFile::Load(201);
    ASSERT_TRUE(content);
    // The pages of the file are the story pages alone, so pressing next this many times from page
    // 1 ends on the question.
    const int pages = static_cast<int>(content->pages.size());
    OpenCase(201);
    for (int page = 1; page <= pages; ++page) {
        Seconds(c.secondsEach);
        Press("btnNext");
    }
    ASSERT_TRUE(Visible("question"));
    for (int page = pages; page >= 1; --page) {
        Press("btnBack");
        ASSERT_TRUE(Visible("page-" + std::to_string(page)));
        const std::string& story = content->pages[page - 1].text;
        // Looked at three times, because a run started again on return could empty the label at
        // once, on its first step a frame later, or only after some time.
        EXPECT_EQ(PageText(page)->text, story) << "page " << page << " on return";
        Frames(1);
        EXPECT_EQ(PageText(page)->text, story) << "page " << page << " a frame later";
        Seconds(c.secondsEach);
        EXPECT_EQ(PageText(page)->text, story) << "page " << page << " a while later";
    }
    Press("btnNext");
    // Going forward again also shows page 2 complete straight away, so a page that has been read
    // is not typed a second time.
    EXPECT_EQ(PageText(2)->text, content->pages[1].text);
}

INSTANTIATE_TEST_SUITE_P(Table, CaseTypingComeBack,
                         ::testing::Values(ComeBack{"left_while_typing", false, 1.0},
                                           ComeBack{"left_after_typing_ended", true, 2.0}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace corvain::testing
