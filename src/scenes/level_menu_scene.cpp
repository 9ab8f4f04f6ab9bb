#include "ads/native_ad_level_menu.hpp"
#include "engine/grid_layout.hpp"
#include "engine/ui.hpp"
#include "episodes/episode_content.hpp"
#include "episodes/level_controller.hpp"
#include "menus/settings.hpp"
#include "scenes/menu_panels.hpp"
#include "scenes/native_ad_views.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"

namespace corvain::scenes {

using engine::RectTransform;
using ui::Theme;

namespace {
constexpr float kTileWidth = 330;
constexpr float kTileHeight = 180;  // with the gap, one row is the list's rowHeight of 200
// Where a tile says what state it is in, under its number.
const RectTransform kTileCaption = RectTransform::Box({0.5f, 0}, {0, 32}, {310, 56});

// One case: the tile opens it; while locked, the lock overlay (a direct child) takes the press.
// Each state is one opaque card under the number, so a flung list draws each pixel once.
engine::Prefab TileTemplate() {
    return {
        "episode", [](engine::Object& root) {
            root.layout = RectTransform::Box({0, 1}, {0, 0}, {kTileWidth, kTileHeight});
            // No picture of its own: the button takes the taps, the state cards draw, and a
            // list of 200 tiles keeps one component fewer each per frame.
            auto* tile = root.AddComponent<EpisodeContent>();
            root.AddComponent<engine::Button>()->AddListener([tile] { tile->OnOpenEpisodeButtoPressed(); });
            tile->currentLevelBg = ui::MakePanel(&root, "currentLevelBg", RectTransform::Stretch(),
                                                 Theme::kButton, Theme::kRadius);
            tile->currentLevelBg->SetActive(false);
            tile->rays =
                ui::MakePanel(&root, "rays", RectTransform::Stretch(), Theme::kAccent, Theme::kRadius);
            tile->rays->SetActive(false);
            // One band under the number says how the case stands; the tile picks its look.
            tile->stateMark = ui::MakePanel(&root, "stateMark", kTileCaption, Theme::kTileSolved,
                                            kTileCaption.SizeDelta().y / 2);
            tile->stateMark->GetComponent<engine::Image>()->blocksTaps = false;
            ui::Localized(ui::MakeLabel(tile->stateMark, "caption", "", RectTransform::Stretch(8, 0, 8, 0),
                                        Theme::kSmall, Theme::kInk),
                          "txtSolved");
            tile->stateMark->SetActive(false);
            tile->solvedLook = {Theme::kTileSolved, "txtSolved"};
            tile->revealedLook = {Theme::kTileRevealed, "txtRevealed"};
            tile->currentLook = {engine::Color{0, 0, 0, 0}, "txtCurrent"};  // on the highlight itself
            tile->numberColor = Theme::kLight;
            tile->currentNumberColor = Theme::kInk;
            auto* lock =
                ui::MakeButton(&root, "btnUnlock", "", RectTransform::Stretch(), Theme::kScenery, [] {
                    if (LevelController* list = LevelController::instance.Get()) list->openUnlockPanel();
                });
            ui::Localized(ui::MakeLabel(&lock->GetObject(), "txtLocked", "Locked", kTileCaption,
                                        Theme::kSmall, Theme::kMuted),
                          "txtLocked");
            tile->lockGameObject = &lock->GetObject();
            // Above the lock, which lets the number show through on a locked tile.
            tile->txtEpisodeName =
                ui::MakeLabel(&root, "txtEpisodeName", "", RectTransform::Stretch(10, 60, 10, 10),
                              Theme::kHeading, Theme::kLight);
        }};
}

engine::Prefab NativeTileTemplate() {
    return {"nativeTile", [](engine::Object& root) {
                root.layout = RectTransform::Box({0, 1}, {0, 0}, {kTileWidth, kTileHeight});
                auto* view = root.AddComponent<NativeAdLevelMenu>();
                BuildNativeView(root, *view, [] {
                    if (LevelController* list = LevelController::instance.Get()) list->DownloadPexmoor();
                });
            }};
}
}  // namespace

void BuildLevelMenu(engine::World& world) {
    AddServices(world);
    engine::Object* canvas = Backdrop(world);
    auto* list = canvas->AddComponent<LevelController>();

    engine::Object* header =
        ui::MakePanel(canvas, "header", RectTransform::Box({0.5f, 1}, {0, -110}, {1080, 220}), Theme::kBar);
    ui::Tagged(ui::MakeButton(header, "btnBack", "Back", RectTransform::Box({0, 0.5f}, {120, 0}, {200, 120}),
                              Theme::kButton, [list] { list->OnBackButtonPressed(); }),
               "txtBack");
    ui::Localized(ui::MakeLabel(header, "txtCaseFiles", "Case files",
                                RectTransform::Stretch(240, 20, 440, 20), Theme::kHeading, Theme::kLight),
                  "txtCaseFiles");
    BuildPointsBadge(header, RectTransform::Box({1, 0.5f}, {-290, 0}, {260, 120}));
    // A gear, where no language's word for settings would fit beside the title and the points.
    engine::Button* settings =
        ui::MakeButton(header, "btnSettings", "", RectTransform::Box({1, 0.5f}, {-80, 0}, {120, 120}),
                       Theme::kButton, [list] { list->OpenSettingsPanel(); });
    ui::MakePicture(&settings->GetObject(), "gear", "ui/gear.png", RectTransform::Stretch(20, 20, 20, 20),
                    Theme::kLight);

    // The viewport under the header; the content hangs from its top and moves up as it scrolls.
    engine::Object* view = world.CreateObject("episodeView", canvas);
    view->layout = RectTransform::Stretch(0, 0, 0, 220);
    auto* scroll = view->AddComponent<engine::ScrollView>();
    engine::Object* content = world.CreateObject("episodeScroll", view);
    content->layout.anchorMin = content->layout.anchorMax = {0.5f, 1};
    content->layout.pivot = {0.5f, 1};
    content->layout.offsetMin = {-540, 0};
    content->layout.offsetMax = {540, 0};
    auto* grid = content->AddComponent<engine::GridLayout>();
    grid->columns = 3;
    grid->cellSize = {kTileWidth, kTileHeight};
    grid->spacing = {20, static_cast<float>(list->rowHeight) - kTileHeight};
    scroll->content = content;
    list->episodeScroll = content;
    list->episodeContentTemplate = TileTemplate();
    list->nativeTemplate = NativeTileTemplate();

    engine::Object* language = BuildLanguagePanel(canvas, {});
    language->FindDescendant("btnClose", false)->GetComponent<engine::Button>()->AddListener([language] {
        language->SetActive(false);
    });
    list->settingsPanel = &BuildSettingsPanel(canvas, language)->GetObject();
}

}  // namespace corvain::scenes
