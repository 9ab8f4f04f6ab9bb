#include "scenes/case_scene.hpp"

#include "caseplay/case_text.hpp"
#include "caseplay/gameplay_controller.hpp"
#include "caseplay/option_look.hpp"
#include "caseplay/page_typing.hpp"
#include "caseplay/story_tap_hint.hpp"
#include "caseplay/type_lines.hpp"
#include "caseplay/wrong_answer_hint.hpp"
#include "engine/camera.hpp"
#include "flow/load_scene.hpp"
#include "flow/next_level_panel.hpp"
#include "localisation/localized_text.hpp"
#include "scenes/case_furniture.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"
#include "state/draw_layers.hpp"
#include "zoom/mouse_zoom.hpp"
#include "zoom/pinch_and_zoom_new.hpp"

namespace corvain::scenes {

using engine::RectTransform;
using ui::Theme;

namespace {

// The case number's badge at the top left of every page, and the room a picture page's title
// leaves it: the badge's reach from the left edge and a clear gap, on both sides.
constexpr float kBadgeCentreX = 130, kBadgeWidth = 150, kTitleGap = 48;
constexpr float kTitleWidth = engine::World::kCanvasWidth - 2 * (kBadgeCentreX + kBadgeWidth / 2 + kTitleGap);

constexpr std::string_view kStoryTapHint = "Tap the story to show it all";
constexpr std::string_view kWrongAnswerHint =
    "Not this one. Try again for free, or show the answer for one point.";

// The upper half of a page: the case's title card, or the page's picture.
// Returns the title's label, whose words the case's text gives it.
engine::Label* PageHeading(engine::Object* page, const std::string& picture, int pageNumber, int pageCount) {
    // The frame of the upper half, behind the title or picture.
    ui::MakePanel(page, "scenery", RectTransform::Stretch(40, 930, 40, 200), Theme::kScenery, Theme::kRadius)
        ->GetComponent<engine::Image>()
        ->blocksTaps = false;
    engine::Label* title = nullptr;
    if (!picture.empty()) {
        // Centred, and as far from both sides as the number badge reaches in from the left, so a
        // long title wraps or shrinks before it comes near the badge.
        title =
            ui::MakeLabel(page, "caseTitle", "", RectTransform::Box({0.5f, 1}, {0, -285}, {kTitleWidth, 120}),
                          Theme::kHeading, Theme::kLight);
        // The card is the picture's own small world: its camera views exactly the card (world
        // origin at the card's centre), so the zoom's pan limits keep a zoomed picture covering
        // the card with no gap, and the card clips it the way a scroll view clips its content.
        engine::Object* card = page->GetWorld().CreateObject("pictureCard", page);
        card->layout = RectTransform::Box({0.5f, 0}, {0, 1250}, {940, 600});
        auto* clip = card->AddComponent<engine::ScrollView>();
        clip->vertical = false;
        clip->movement = engine::ScrollView::Movement::Unrestricted;
        auto* camera = card->AddComponent<engine::Camera>();
        engine::Object* shown =
            ui::MakePanel(card, "picture", RectTransform::Stretch(), engine::Color::White(), 0);
        auto* image = shown->GetComponent<engine::Image>();
        image->picture = picture;
        image->blocksTaps = false;
        // Components of a scene are created once the whole scene is built, so the camera is set in time.
        shown->AddComponent<PinchAndZoomNew>()->camera = camera;
        shown->AddComponent<MouseZoom>();
    } else {
        title = ui::MakeLabel(page, "caseTitle", "", RectTransform::Box({0.5f, 1}, {0, -520}, {900, 200}),
                              Theme::kTitle, Theme::kLight);
        ui::MakePanel(page, "rule", RectTransform::Box({0.5f, 1}, {0, -650}, {240, 8}), Theme::kAccent, 4);
    }
    engine::Label* number = ui::Localized(
        ui::MakeLabel(page, "pageNumber", "", RectTransform::Box({0.5f, 0}, {0, 900}, {600, 54}),
                      Theme::kSmall, Theme::kMuted),
        "txtPageOf");
    number->GetObject().GetComponent<LocalizedText>()->placeholders = {
        {"{page}", std::to_string(pageNumber)}, {"{pages}", std::to_string(pageCount)}};
    return title;
}

}  // namespace

void BuildCaseScreen(engine::World& world, const CaseFile& content) {
    AddServices(world);
    engine::Object* canvas = ui::MakeCanvas(world);
    auto* game = world.CreateObject("GameplayController", canvas)->AddComponent<GameplayController>();
    game->rightColor = Theme::kRight;
    game->wrongColor = Theme::kWrong;

    ui::MakePanel(canvas, "background", RectTransform::Stretch(), Theme::kBackdrop);
    auto* furniture = world.CreateObject("LoadScene", canvas)->AddComponent<LoadScene>();
    furniture->movement = MovementBarPrefab();
    furniture->header = HeaderPrefab();
    furniture->textBorder = TextBorderPrefab();

    engine::Object* screen = world.CreateObject("GameScreen", canvas);
    screen->layout = RectTransform::Stretch();
    screen->SetDrawLayer(state::DrawLayer::kGameScreen);

    // The first child: the text border is placed right after it, under the pages.
    world.CreateObject("caseBackdrop", screen)->layout = RectTransform::Stretch();

    // The words come from the case's text, in the player's language; the rest is the case's own.
    // Made before the pages, so it gives them their stories before they start typing.
    auto* words = screen->AddComponent<CaseText>();
    words->english = content;
    int pageCount = static_cast<int>(content.pages.size()) + 1;
    for (int i = 0; i < pageCount - 1; ++i) {
        engine::Object* page = world.CreateObject("page-" + std::to_string(i + 1), screen);
        page->layout = RectTransform::Stretch();
        const CaseFile::Page& source = content.pages[i];
        // Sized from the start for every story page of the case (the case's text gives it the
        // pages), so each reads at one size.
        engine::Label* text = ui::MakeLabel(page, "text", "", RectTransform::Stretch(), Theme::kBody,
                                            Theme::kInk, engine::TextAlign::TopLeft);
        auto* typer = text->GetObject().AddComponent<TypeLines>();
        auto* binding = text->GetObject().AddComponent<PageTyping>();
        binding->typeLines = typer;
        words->pages.push_back(binding);
        // A tap on the story shows the rest of it at once, for readers faster than the typing.
        text->GetObject().AddComponent<engine::Button>()->AddListener([typer] {
            typer->StopTyping();
            StoryTapHint::MarkUsed();
        });
        // Under the story, inside the card: nothing else says a tap shows it all.
        ui::Localized(
            ui::MakeLabel(page, "storyTapHint", std::string(kStoryTapHint),
                          RectTransform::Box({0.5f, 0}, {0, 356}, {900, 56}), Theme::kSmall, Theme::kInkSoft),
            "txtStoryTapHint")
            ->GetObject()
            .AddComponent<StoryTapHint>();
        words->titles.push_back(PageHeading(page, source.picture, i + 1, pageCount));
        page->SetActive(i == 0);
        game->riddleText.push_back(page);
    }

    engine::Object* question = world.CreateObject("page-" + std::to_string(pageCount), screen);
    question->layout = RectTransform::Stretch();
    words->question =
        ui::MakeLabel(question, "question", "", RectTransform::Box({0.5f, 1}, {0, -420}, {920, 300}),
                      Theme::kHeading, Theme::kLight);
    engine::Object* options = ui::MakePanel(
        question, "optionsPanel", RectTransform::Stretch(84, 340, 84, 640), engine::Color{0, 0, 0, 0});
    options->GetComponent<engine::Image>()->blocksTaps = false;
    game->optionsPanel = options;
    const float slot = 210;  // four options leave a line below them for the wrong-answer hint
    float top = -20 - (4 - static_cast<float>(content.options.size())) * slot / 2;
    for (std::size_t i = 0; i < content.options.size(); ++i) {
        engine::Button* option = ui::MakeButton(
            options, "option-" + std::to_string(i + 1), "",
            RectTransform::Box({0.5f, 1}, {0, top - slot / 2 - static_cast<float>(i) * slot}, {900, 180}),
            Theme::kOption,
            [] {
                if (GameplayController* g = GameplayController::instance.Get()) g->OnOptionPressed();
            },
            Theme::kInk);
        if (static_cast<int>(i) == content.rightOption) game->rightAnswer = &option->GetObject();
        auto* look = option->GetObject().AddComponent<OptionLook>();
        look->button = option;
        look->face = option->GetObject().GetComponent<engine::Image>();
        look->text = option->GetObject().FindComponentInChildren<engine::Label>(true);
        words->options.push_back(look->text);
        look->colours = Theme::kOptionColours;
    }
    engine::Object* hint =
        &ui::Localized(ui::MakeLabel(question, "wrongAnswerHint", std::string(kWrongAnswerHint),
                                     RectTransform::Box({0.5f, 0}, {0, 390}, {940, 160}), Theme::kSmall,
                                     Theme::kLight),
                       "txtWrongAnswerHint")
             ->GetObject();
    hint->AddComponent<WrongAnswerHint>();
    hint->SetActive(false);
    game->wrongAnswerHint = hint;
    question->SetActive(pageCount == 1);
    game->riddleText.push_back(question);

    engine::Object* badge = ui::MakePanel(screen, "progressBadge",
                                          RectTransform::Box({0, 1}, {kBadgeCentreX, -270}, {kBadgeWidth, 90}),
                                          Theme::kAccent, 45);
    ui::MakeLabel(badge, "txt-Progress", "", RectTransform::Stretch(), Theme::kBody, Theme::kInk);

    engine::Object* finished =
        ui::MakePanel(screen, "levelComplete", RectTransform::Stretch(), engine::Color{0, 0, 0, 0});
    finished->GetComponent<engine::Image>()->blocksTaps = false;
    engine::Object* solution = world.CreateObject("solution", finished);
    solution->layout = RectTransform::Stretch();
    words->solution = ui::MakeLabel(solution, "solutionText", "", RectTransform::Stretch(), Theme::kBody,
                                    Theme::kInk, engine::TextAlign::TopLeft);
    game->finishedHeading = ui::Localized(
        ui::MakeLabel(finished, "heading", game->solvedHeading,
                      RectTransform::Box({0.5f, 1}, {0, -470}, {900, 160}), Theme::kTitle, Theme::kLight),
        game->solvedHeadingTag);
    words->titles.push_back(ui::MakeLabel(finished, "caseTitle", "",
                                          RectTransform::Box({0.5f, 1}, {0, -610}, {900, 100}), Theme::kBody,
                                          Theme::kMuted));
    auto* panel = finished->AddComponent<NextLevelPanel>();
    panel->onContinue = [] {
        if (GameplayController* current = GameplayController::instance.Get()) current->LoadNextLevel();
    };
    panel->playBtn =
        &ui::Localized(ui::MakeButton(
                           finished, "btnContinue", "", RectTransform::Box({0.5f, 0}, {0, 180}, {480, 150}),
                           Theme::kAccent, [panel] { panel->Continue(); }, Theme::kInk),
                       "txtNextCase")
             ->GetObject();
    ui::Localized(ui::MakeButton(finished, "btnHome", "", RectTransform::Box({0, 0}, {150, 180}, {220, 130}),
                                 Theme::kButton, [panel] { panel->GoToHome(); }),
                  "txtHome");
    ui::Localized(
        ui::MakeButton(finished, "btnLevels", "", RectTransform::Box({1, 0}, {-150, 180}, {220, 130}),
                       Theme::kButton, [panel] { panel->GoToLevels(); }),
        "txtCases");
    game->levelComplete = finished;
}

}  // namespace corvain::scenes
