/*
 * Opens the LevelMenu scene over a prepared key store and checks the list LevelController builds
 * from it: which tiles exist, how each looks, where the list rests and which scene a press leads
 * to. The EpisodeList fixture supplies the defaults, and tests that vary what the build reads
 * change the keys before opening the list. OpenList runs past the whole build, while tests of the
 * half-built list load the scene and step frames themselves. The scroll arithmetic is checked
 * apart, without a scene, through the static ScrollOffset.
 */
#include "episodes/level_controller.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ad_manager.hpp"
#include "episodes/episode_content.hpp"
#include "localisation/localization_manager.hpp"
#include "localisation/localized_text.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// Fixture for the list: cases 201 to 400 exist and 201 alone is stored as unlocked, so a test that
// needs a locked tile can take any other case, such as 230 or 240.
class EpisodeList : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        store->SetInt("Number of levels", 400);
        store->SetInt("Episode 201 unlock", 1);
    }
    // Opens the list and lets the build, the start-up placement and the regular one run.
    void OpenList() {
        Open("LevelMenu");
        // Long enough for both placements: the start-up one is in force at 0.2 s, and the regular
        // one has replaced it by 0.6 s.
        Seconds(0.6);
    }
    // Looks the controller up on every call, so a test that opens the scene again gets the current
    // one. The scene must be loaded first, because the result is dereferenced unchecked.
    LevelController& List() { return *LevelController::instance.Get(); }
    engine::Object& Content() { return *List().episodeScroll; }
    std::vector<std::string> ChildNames() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < Content().ChildCount(); ++i) names.push_back(Content().Child(i)->Name());
        return names;
    }
    // How far the list is scrolled; it grows towards the later cases, being 600 when case 260 is
    // placed by the regular rule.
    float Offset() { return Content().layout.AnchoredPosition().y; }
};

// The 224 children are 200 cases and 24 native tiles. One tile every six cases from 258 to 396
// gives that count: (396 - 258) / 6 + 1 = 24.
TEST_F(EpisodeList, CasesFrom201To400Make224ChildrenWithTheFirstNativeTileRightBefore258) {
    OpenList();
    std::vector<std::string> names = ChildNames();
    ASSERT_EQ(names.size(), 224u);
    EXPECT_EQ(names.front(), "episode-201");
    EXPECT_EQ(names.back(), "episode-400");
    auto at = [&](const std::string& name) {
        // A name that is absent gives the size of the list, so one place before it is the last
        // child, episode-400, and the comparison with nativeTile fails without reading outside the
        // vector.
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_EQ(names[at("episode-258") - 1], "nativeTile");
    EXPECT_EQ(at("nativeTile"), at("episode-258") - 1) << "none before 256";
    EXPECT_EQ(names[at("episode-396") - 1], "nativeTile");
    EXPECT_EQ(std::count(names.begin(), names.end(), "nativeTile"), 24);
    EXPECT_TRUE(Logged("levels 400"));
    EXPECT_TRUE(List().isInitialized);
}

// Native tiles keep to case numbers, not to positions in the list: cases 251 to 257 fill places 0
// to 6, the native tile takes 7 and case 258 takes 8.
TEST_F(EpisodeList, AStartLevelOf251BeginsTheListThereAndTheFirstNativeTileStillPrecedes258) {
    store->SetInt("Start Level", 251);
    OpenList();
    std::vector<std::string> names = ChildNames();
    ASSERT_GE(names.size(), 9u);
    EXPECT_EQ(names[0], "episode-251");
    EXPECT_EQ(names[7], "nativeTile");
    EXPECT_EQ(names[8], "episode-258");
}

TEST_F(EpisodeList, NoNumberOfLevelsGivesAnEmptyListThatStillFinishesItsBuild) {
    // SetUp stored 400, so the key has to be removed to get the case of no number at all.
    store->DeleteKey("Number of levels");
    OpenList();
    EXPECT_EQ(Content().ChildCount(), 0u);
    EXPECT_TRUE(List().isInitialized);
    // The content is hidden until the build is over, so a build with no tiles must still reach the
    // step that shows it.
    EXPECT_TRUE(Content().ActiveSelf());
}

// One row of stored limits, with the list they must give and the log text that must appear exactly
// once.
struct StoredBounds {
    const char* name;
    int numberOfLevels, startLevel;
    const char* first;
    // Cases and native tiles together.
    std::size_t children;
    const char* logged;
};

// GoogleTest finds this through the type's namespace and prints the row's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const StoredBounds& b, std::ostream* os) { *os << b.name; }

// The fixture already derives from a test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EpisodeListBounds : public EpisodeList, public ::testing::WithParamInterface<StoredBounds> {};

// Stored bounds outside the cases are read as the nearest case, with one line: the list never
// grows a tile per number, and a start past the end still lists the last case.
TEST_P(EpisodeListBounds, AreReadAsTheNearestCaseWithOneLine) {
    const StoredBounds& b = GetParam();
    store->SetInt("Number of levels", b.numberOfLevels);
    store->SetInt("Start Level", b.startLevel);
    OpenList();
    // Stops here on a wrong count, since the next line reads the first child and an empty list has
    // none.
    ASSERT_EQ(Content().ChildCount(), b.children);
    EXPECT_EQ(Content().Child(0)->Name(), b.first);
    EXPECT_EQ(CountLogged(b.logged), 1);
}

// The first two rows are pulled back to 400 and 201 and so give the full 224 children. The last
// starts at 400, which leaves one case and no native tile.
INSTANTIATE_TEST_SUITE_P(
    Table, EpisodeListBounds,
    ::testing::Values(StoredBounds{"number_of_levels_at_the_top", INT_MAX, 201, "episode-201", 224,
                                   "\"Number of levels\" holds 2147483647, outside 201 to 400"},
                      StoredBounds{"start_level_at_the_bottom", 400, INT_MIN, "episode-201", 224,
                                   "\"Start Level\" holds -2147483648, outside 201 to 400"},
                      StoredBounds{"start_level_past_the_cases", 400, 999, "episode-400", 1,
                                   "\"Start Level\" holds 999, outside 201 to 400; reading 400"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EpisodeList, TheContentStaysHiddenUntilTheTilesExist) {
    // Loaded without running a frame, because the tiles are built in the first one and OpenList
    // would run past the hidden state.
    world().LoadSceneNow("LevelMenu");
    EXPECT_FALSE(Content().ActiveSelf());
    EXPECT_FALSE(List().isInitialized);
    Frames(1);
    EXPECT_TRUE(Content().ActiveSelf());
}

// The inputs of one call to ScrollOffset and the offset it must return; maxScroll is negative when
// the content is shorter than its viewport.
struct ScrollCase {
    const char* name;
    int lastPlayed, firstOfRow, extra, maxScroll, expected;
};
class ScrollArithmetic : public ::testing::TestWithParam<ScrollCase> {};

// The rows fit 200 x (lastPlayed - firstOfRow) / 3 + extra, with three tiles to a row 200 high.
// For case 260 at start-up that is 200 x 59 / 3 = 3933 after truncation, plus 30 = 3963.
// Multiplying comes before dividing: case 252 gives 200 / 3 = 66, where dividing first would give
// 0.
TEST_P(ScrollArithmetic, TruncatesThenClamps) {
    const ScrollCase& c = GetParam();
    EXPECT_EQ(LevelController::ScrollOffset(200, c.lastPlayed, c.firstOfRow, c.extra, c.maxScroll),
              c.expected);
}
// A negative raw offset gives 0 before the maximum is looked at, so with a maximum of -300 the raw
// -1400 of case 230 gives 0, while raw offsets of 0 and 3266 both give -300. The extra is added
// before that test: case 0 at start-up rests at 0, not 30. In the wrapping row the product becomes
// 200 x -252 = -50400, which is negative and so gives 0 instead of the maximum.
INSTANTIATE_TEST_SUITE_P(
    EpisodeList, ScrollArithmetic,
    ::testing::Values(ScrollCase{"startup_260", 260, 201, 30, 100000, 3963},
                      ScrollCase{"regular_260", 260, 251, 0, 100000, 600},
                      ScrollCase{"regular_252_truncates", 252, 251, 0, 100000, 66},
                      ScrollCase{"regular_250_truncates_toward_zero", 250, 251, 0, 100000, 0},
                      ScrollCase{"below_251_rests_at_0", 230, 251, 0, 100000, 0},
                      ScrollCase{"missing_is_0", 0, 251, 0, 100000, 0},
                      ScrollCase{"clamped_to_the_maximum", 400, 251, 0, 5000, 5000},
                      ScrollCase{"short_content_negative_raw", 230, 251, 0, -300, 0},
                      ScrollCase{"short_content_zero_raw", 251, 251, 0, -300, -300},
                      ScrollCase{"short_content_positive_raw", 300, 251, 0, -300, -300},
                      ScrollCase{"startup_below_201_rests_at_0", 0, 201, 30, 100000, 0},
                      // 200 x (INT_MAX - 251) wraps in 32 bits, as the game's integers do.
                      ScrollCase{"huge_value_wraps", INT_MAX, 251, 0, INT_MAX, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EpisodeList, TheListRestsWhereTheRegularPlacementPutsIt) {
    store->SetInt("LastPlayedLevel", 260);
    Open("LevelMenu");
    // Stops between the two placements, so that each can be seen on its own.
    Seconds(0.2);
    int viewport = static_cast<int>(Content().Parent()->WorldRect().Height());
    int content = static_cast<int>(Content().layout.SizeDelta().y);
    EXPECT_EQ(List().maxAllowedScroll, content - viewport);
    // The 224 children, three to a row, need 75 rows, the last one not full.
    EXPECT_EQ(content, 75 * 200 + 20) << "75 rows of 200 with the padding";
    EXPECT_EQ(Offset(), 3963) << "the start-up placement";
    Seconds(0.4);
    // Same case, but counted from 251 with no extra: 200 x 9 / 3 = 600.
    EXPECT_EQ(Offset(), 600) << "the regular one decides";
    EXPECT_TRUE(Logged("LastPlayedLevel 260"));
    // Shown again, it scrolls again.
    Content().layout.SetAnchoredPosition({0, 0});
    engine::Object* canvas = world().Find("Canvas");
    canvas->SetActive(false);
    canvas->SetActive(true);
    // No frame has run since the canvas came back, so the scrolling must happen within the
    // activation itself.
    EXPECT_EQ(Offset(), 600);
}

TEST_F(EpisodeList, ATilePressWhileThePromotionCoversTheListOnlyLogs) {
    OpenList();
    // This is the flag the log line reports as quillby2AdEnabled, and DisableQuillby2Ad is what
    // lets presses through again.
    List().haldrakeAdEnabled = true;
    Press("episode-201");
    EXPECT_TRUE(Logged("quillby2AdEnabled True"));
    EXPECT_FALSE(store->HasKey("Current Level"));
    // Gives a requested scene change a frame to take effect, so the unchanged name shows that none
    // was requested.
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
    List().DisableQuillby2Ad();
    Press("episode-201");
    EXPECT_TRUE(Logged("episode number 201"));
    EXPECT_TRUE(Logged("quillby2AdEnabled False"));
    Frames(1);
    // Scenes are numbered from 1 where cases start at 201, so the scene is the case less 200.
    EXPECT_EQ(world().ActiveSceneName(), "Episode1");
}

TEST_F(EpisodeList, OpeningCaseZeroOrBelowStoresItAndLoadsNothing) {
    OpenList();
    for (int n : {0, -5}) {
        List().OpenLevelScreen(n);
        Frames(1);
        // The default of 99 keeps a key that was never stored from passing as 0.
        EXPECT_EQ(store->GetInt("Current Level", 99), n);
        EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
    }
    // The same call with a real case does change the scene, to 400 - 200 = 200, which shows that
    // the loop above could have seen a load.
    List().OpenLevelScreen(400);
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Episode200");
}

TEST_F(EpisodeList, TheBackKeyLeadsToTheMainMenuEvenWhileTheBuildWaits) {
    world().LoadSceneNow("LevelMenu");
    ASSERT_FALSE(List().isInitialized);
    world().GetInput().PressBackKey();
    // The key is handled in the very first frame after loading, without waiting for the list to be
    // ready.
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "MainMenu");
}

TEST_F(EpisodeList, TheBackButtonLeadsToTheMainMenu) {
    OpenList();
    Press("btnBack");
    EXPECT_EQ(world().ActiveSceneName(), "MainMenu");
}

// One stored state of case 230 and which of the tile's three parts must then be switched on.
struct TileCase {
    const char* name;
    int unlock;  // -99: absent
    int current;
    bool lock, background, rays;
};
class TileStates : public EpisodeList, public ::testing::WithParamInterface<TileCase> {};

// Only a stored 1 opens a tile; 2, -1 and an absent key all leave it locked. The rays follow the
// current case whether or not it is locked, and the background shows only on an open tile that is
// not current.
TEST_P(TileStates, LockBackgroundAndHighlightFollowTheStoredKeys) {
    const TileCase& c = GetParam();
    if (c.unlock != -99) store->SetInt("Episode 230 unlock", c.unlock);
    store->SetInt("Current Level", c.current);
    OpenList();
    // A missing tile counts as not shown. Each row expects at least one visible part, so a missing
    // tile still fails every row.
    auto shown = [&](const char* part) {
        engine::Object* tile = world().Find("episode-230");
        return tile && tile->FindChild(part)->ActiveSelf();
    };
    EXPECT_EQ(shown("btnUnlock"), c.lock);
    EXPECT_EQ(shown("currentLevelBg"), c.background);
    EXPECT_EQ(shown("rays"), c.rays);
    EXPECT_EQ(Text("episode-230/txtEpisodeName"), "230");
}
// The template shows neither background nor rays, so "untouched" reads hidden.
INSTANTIATE_TEST_SUITE_P(EpisodeList, TileStates,
                         ::testing::Values(TileCase{"locked", 0, 201, true, false, false},
                                           TileCase{"locked_current", 0, 230, true, false, true},
                                           TileCase{"unlocked", 1, 201, false, true, false},
                                           TileCase{"unlocked_current", 1, 230, false, false, true},
                                           TileCase{"unlock_2_is_locked", 2, 201, true, false, false},
                                           TileCase{"unlock_minus_1_is_locked", -1, 201, true, false, false},
                                           TileCase{"absent_is_locked", -99, 201, true, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Beyond those states: how a finished case ended ("Episode N result": 1 the player's own answer,
// 0 the answer shown) and the current case each have a look of their own on an open tile, and the
// current case's number is drawn in the ink its highlight needs.
struct LookCase {
    const char* name;
    int unlock;
    int current;
    int result;        // -99: absent
    const char* mark;  // the caption's tag; empty: no mark
    // True for an open tile that is the current case, whatever its result; a lock keeps the
    // ordinary colour.
    bool inkNumber;
};
class TileLooks : public EpisodeList, public ::testing::WithParamInterface<LookCase> {};

// A stored result takes the mark ahead of being current: the current case with result 1 shows
// txtSolved, yet its number keeps the current colour. A locked tile shows no mark, even with a
// result stored.
TEST_P(TileLooks, SolvedAnswerShownAndCurrentEachShowTheirOwnMark) {
    const LookCase& c = GetParam();
    store->SetInt("Episode 230 unlock", c.unlock);
    store->SetInt("Current Level", c.current);
    if (c.result != -99) store->SetInt("Episode 230 result", c.result);
    OpenList();
    engine::Object* tile = world().Find("episode-230");
    ASSERT_NE(tile, nullptr);
    const EpisodeContent& content = *tile->GetComponent<EpisodeContent>();
    // Held as a string so that the comparisons below are of text and not of pointers.
    const std::string mark = c.mark;
    ASSERT_EQ(content.stateMark->ActiveSelf(), !mark.empty());
    if (!mark.empty()) {
        EXPECT_EQ(content.stateMark->FindComponentInChildren<LocalizedText>()->txtTag, mark);
        // The look is chosen by the expected tag, and the check of look.tag below confirms that
        // the look carries that same tag.
        const EpisodeContent::Look& look = mark == "txtSolved"     ? content.solvedLook
                                           : mark == "txtRevealed" ? content.revealedLook
                                                                   : content.currentLook;
        EXPECT_EQ(content.stateMark->GetComponent<engine::Image>()->color, look.band);
        EXPECT_EQ(look.tag, mark);
    }
    EXPECT_EQ(content.txtEpisodeName->color, c.inkNumber ? content.currentNumberColor : content.numberColor);
    // If the two colours were equal, the check above would pass whichever one was used.
    EXPECT_NE(content.currentNumberColor, content.numberColor);
}
INSTANTIATE_TEST_SUITE_P(EpisodeList, TileLooks,
                         ::testing::Values(LookCase{"open", 1, 201, -99, "", false},
                                           LookCase{"solved", 1, 201, 1, "txtSolved", false},
                                           LookCase{"answer_shown", 1, 201, 0, "txtRevealed", false},
                                           LookCase{"current", 1, 230, -99, "txtCurrent", true},
                                           LookCase{"current_and_solved", 1, 230, 1, "txtSolved", true},
                                           LookCase{"current_answer_shown", 1, 230, 0, "txtRevealed", true},
                                           LookCase{"locked_current_under_its_lock", 0, 230, -99, "", false},
                                           LookCase{"locked_with_a_result_under_its_lock", 0, 201, 1, "",
                                                    false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EpisodeList, ATileShownBeforeItsSetUpKeepsTheTemplateLook) {
    OpenList();
    engine::Object* tile = world().Instantiate(List().episodeContentTemplate, &Content(), false);
    // The tile lives through a frame without having been given a case, and must come out still
    // locked and with no number.
    Frames(1);
    EXPECT_TRUE(tile->FindChild("btnUnlock")->ActiveSelf());
    EXPECT_EQ(tile->FindChild("txtEpisodeName")->GetComponent<engine::Label>()->text, "");
    // The key is stored only after the tile exists, so SetEpisodeUI has to read it when called.
    // Its effect is checked at once, without a frame in between.
    store->SetInt("Episode 202 unlock", 1);
    tile->GetComponent<EpisodeContent>()->SetEpisodeUI(202, "Episode 202");
    EXPECT_FALSE(tile->FindChild("btnUnlock")->ActiveSelf());
    EXPECT_EQ(tile->FindChild("txtEpisodeName")->GetComponent<engine::Label>()->text, "202");
}

// The word before the number comes from the tables of the current language, never a fixed word.
TEST_F(EpisodeList, TilesAreGivenTheEpisodeWordOfTheCurrentLanguage) {
    struct {
        const char* code;
        const char* label;
    } rows[] = {{"EN", "Case 231"}, {"DE", "Fall 231"}, {"FR", "Affaire 231"}};
    for (const auto& row : rows) {
        // The language is set before the list is opened again, so each round builds its list in
        // the language under test.
        LocalizationManager::Instance(world())->SetLanguage(row.code);
        OpenList();
        EXPECT_EQ(List().TileLabel(231), row.label) << row.code;
    }
}

TEST_F(EpisodeList, InBanglaTheNumbersUseTheBanglaFont) {
    for (const char* language : {"English", "Bangla"}) {
        // Set before opening, as the font is checked on a tile built afterwards.
        game->Localisation().SetCurrentLanguage(language);
        OpenList();
        auto* label = Find("episode-201/txtEpisodeName")->GetComponent<engine::Label>();
        EXPECT_EQ(label->font,
                  std::string(language) == "Bangla" ? "NotoSansBengali-Regular" : "NotoSans-Regular");
    }
}

// Case 230 starts locked, as only 201 is stored open. One press on the lock stores the unlock,
// makes the case current and opens scene 230 - 200 = 30.
TEST_F(EpisodeList, TheLockControlUnlocksAndOpensItsCase) {
    OpenList();
    Press("episode-230/btnUnlock");
    EXPECT_EQ(store->GetInt("Episode 230 unlock"), 1);
    EXPECT_EQ(store->GetInt("Current Level"), 230);
    EXPECT_EQ(world().ActiveSceneName(), "Episode30");
}

TEST_F(EpisodeList, ALockControlOnATileWithAMalformedNameIsAbandonedBeforeAnythingIsStored) {
    for (const char* name : {"episode", "episode-", "episode-x", "episode-23a", "tile"}) {
        // Opened anew for each name, because the round before renamed its tile and episode-230
        // would no longer be found.
        OpenList();
        engine::Object* tile = world().Find("episode-230");
        tile->SetName(name);
        // Reached through the tile itself, since the path by name stopped working with the
        // renaming.
        engine::Object* lock = tile->FindChild("btnUnlock");
        world().QueuePress(lock->GetComponent<engine::Button>());
        Frames(2);
        EXPECT_FALSE(store->HasKey("Current Level")) << name;
        EXPECT_EQ(store->GetInt("Episode 230 unlock"), 0) << name;
        EXPECT_EQ(world().ActiveSceneName(), "LevelMenu") << name;
        // The number is not kept either, so a later unlock cannot pick up a half-read name. The
        // name episode-23a shows that leading digits are not enough: the whole piece must be a
        // number.
        EXPECT_EQ(List().unlockEpisodeNumber, 0) << name;
    }
    int n = 0;
    EXPECT_TRUE(LevelController::CaseFromTileName("episode-230-extra", n));
    EXPECT_EQ(n, 230) << "the second piece counts";
}

TEST_F(EpisodeList, RateUsOpensTheStorePageUnlocksTheChosenCaseAndRebuildsTheList) {
    OpenList();
    // RateUs unlocks the case held here, so it must be set before the call.
    List().unlockEpisodeNumber = 240;
    List().RateUs();
    EXPECT_EQ(game->Device().opened.back(),
              "https://play.google.com/store/apps/details?id=" + game->Device().packageId);
    EXPECT_EQ(store->GetInt("Episode 240 unlock"), 1);
    Frames(1);
    EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
    // The scene has the same name before and after, so the proof of a rebuild is the new tile for
    // 240, which no longer shows a lock.
    Seconds(0.1);
    EXPECT_FALSE(Find("episode-240/btnUnlock"));
}

// The case asked for comes from the controller's unlockEpisodeNumber and not from the tile: called
// on tile 201, it still asks for 0, because no lock has been pressed.
TEST_F(EpisodeList, WatchingAVideoOnAFreshListAsksForCaseZero) {
    OpenList();
    Find("episode-201")->GetComponent<EpisodeContent>()->WatchAdToUnlockLevel();
    EXPECT_TRUE(Logged(" LevelController.instance.unlockEpisodeNumber 0"));
    EXPECT_EQ(AdManager::Instance->episodeToUnlock, 0);
}

TEST_F(EpisodeList, TheRewardedEventHidesTheBannerOnlyWhileTheListIsShown) {
    OpenList();
    Seconds(2.2);  // the ad objects exist 2 s after the start and load in 0.5 s
    AdManager::Instance->ShowBanner();
    Frames(1);
    // Without a banner on screen to begin with, the final check would pass with nothing having
    // been hidden.
    ASSERT_TRUE(game->Ads().BannerShown());
    engine::Object* canvas = world().Find("Canvas");
    // Switching the canvas off ends the list's subscription and switching it on restores it, so
    // the event raised in between goes unheard.
    canvas->SetActive(false);
    AdManager::OnRewardedFinishedEvent.Raise(true);
    Frames(1);
    EXPECT_TRUE(game->Ads().BannerShown()) << "hidden: not subscribed";
    canvas->SetActive(true);
    AdManager::OnRewardedFinishedEvent.Raise(false);
    Frames(1);
    EXPECT_TRUE(game->Ads().BannerShown()) << "not completed";
    // Comes last because it is the one event that takes the banner away; the checks before it need
    // the banner still up.
    AdManager::OnRewardedFinishedEvent.Raise(true);
    Frames(1);
    EXPECT_FALSE(game->Ads().BannerShown());
}

}  // namespace
}  // namespace corvain::testing
