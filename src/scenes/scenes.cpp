/*
 * Registers the game's scenes with the world, creates the run-long services and builds the boot
 * scene. A case scene is registered with two functions, a check that loads the case file and a
 * builder that uses it, and they share the file through a common holder. BuildBoot creates the
 * services first, then the music and the opening screen, and last the BootstrapController with its
 * case range. Backdrop and Title supply the canvas and heading lines.
 */
#include "scenes/scenes.hpp"

#include <memory>
#include <optional>

#include "ads/ad_manager.hpp"
#include "ads/base_ad_manager.hpp"
#include "analytics/firebase_controller.hpp"
#include "engine/audio.hpp"
#include "flow/bootstrap_controller.hpp"
#include "flow/case_opening.hpp"
#include "flow/link_notice.hpp"
#include "flow/save_watch.hpp"
#include "localisation/hindi_glyph.hpp"
#include "menus/bg_music.hpp"
#include "net/network_checker.hpp"
#include "net/no_internet_box.hpp"
#include "platform/services.hpp"
#include "points/points_ledger.hpp"
#include "points/points_reward.hpp"
#include "points/popup_panels.hpp"
#include "preferences/audio_controller.hpp"
#include "preferences/profile_manager.hpp"
#include "reengagement/session_manager.hpp"
#include "reengagement/tesselin_mobile_notification.hpp"
#include "scenes/case_scene.hpp"
#include "scenes/language_screen.hpp"
#include "scenes/panels.hpp"
#include "scenes/ui_kit.hpp"
#include "state/game_state.hpp"
#include "state/scene_catalogue.hpp"

namespace corvain::scenes {

using engine::RectTransform;
using state::GameState;
using ui::Theme;

void RegisterAll(engine::World& world) {
    // NetworkChecker is given the same prefab in AddServices, so a change to NoInternetBoxPrefab
    // reaches both uses.
    world.RegisterTemplate(NoInternetBox::kTemplate, NoInternetBoxPrefab());
    world.RegisterScene(state::SceneCatalogue::kBoot, BuildBoot);
    world.RegisterScene(state::SceneCatalogue::kMainMenu, BuildMainMenu);
    world.RegisterScene(state::SceneCatalogue::kLevelMenu, BuildLevelMenu);
    world.RegisterScene(state::SceneCatalogue::kRate, BuildRate);
    // Counts from 1 up to and including kCaseScenes, so k = 7 registers "Episode7". Each pass
    // makes its own holder, so scenes do not overwrite each other's file.
    for (int k = 1; k <= state::SceneCatalogue::kCaseScenes; ++k) {
        // The file is read and checked before the current screen goes, so a bad file keeps it.
        auto content = std::make_shared<std::optional<CaseFile>>();
        // Both functions copy the shared pointer, which keeps the holder alive after the loop
        // ends.
        world.RegisterScene(
            "Episode" + std::to_string(k),
            [content, k](engine::World& w) {
                // The first star reaches the optional and the second the file inside, with no test
                // here. The builder therefore relies on the check below having returned true for
                // this load.
                BuildCaseScreen(w, **content);
                // The first case asks for a language until the player has picked one.
                if (k == 1) AddLanguageScreen(w.FirstCanvas(), true);
            },
            [content, k, &world] {
                *content = CaseFile::Load(state::SceneCatalogue::CaseForScene(k));
                // The scene number is translated to a case number at load time, so the message
                // names the case and not the scene. The holder keeps its result until the next
                // check overwrites it.
                if (!content->has_value()) CaseCannotOpen(world, state::SceneCatalogue::CaseForScene(k));
                return content->has_value();
            });
    }
}

void AddServices(engine::World& world) {
    // A later copy of the manager may have removed itself by the time AddComponent returns, so the
    // converter is added only while the manager is alive.
    engine::Object* profile = world.CreateObject("ProfileManager");
    // The glyph converter the profile hands to text displays; it has no label of its own.
    if (auto* manager = profile->AddComponent<ProfileManager>(); manager->IsAlive())
        manager->hindiGlyph = profile->AddComponent<hindiGlyph>();

    engine::Object* audio = world.CreateObject("AudioController");
    // The source is created first so that the controller on the same object can be handed it
    // directly.
    auto* source = audio->AddComponent<engine::AudioSource>();
    audio->AddComponent<AudioController>()->source = source;

    world.CreateObject("PointsLedger")->AddComponent<PointsLedger>();
    world.CreateObject("SaveWatch")->AddComponent<SaveWatch>()->notice = NoticePrefab();
    world.CreateObject("FirebaseController")->AddComponent<FirebaseController>();

    // These fields take prefabs, not built panels, so no pop-up is put on screen at this point.
    auto* panels = world.CreateObject("PopupPanels")->AddComponent<PopupPanels>();
    panels->warningPanel = WarningPanelPrefab();
    panels->ratePanel = RatePanelPrefab();
    panels->shopMenuPanel = ShopPanelPrefab();

    // Payment is passed in as a function, which is where ads and points are joined.
    world.CreateObject("AdManager")->AddComponent<AdManager>()->payReward = PayPoints;
    world.CreateObject("BaseAdManager")->AddComponent<BaseAdManager>();
    world.CreateObject("NetworkChecker")->AddComponent<NetworkChecker>()->noInternetPopup =
        NoInternetBoxPrefab();
    world.CreateObject("LinkNotice")->AddComponent<LinkNotice>()->notice = LinkNoticePrefab();
}

engine::Object* Backdrop(engine::World& world) {
    engine::Object* canvas = ui::MakeCanvas(world);
    // Made before the caller adds anything, so it comes first among the canvas's children. The
    // canvas is returned, not this panel, so a screen's widgets become its siblings.
    ui::MakePanel(canvas, "background", RectTransform::Stretch(), Theme::kBackdrop);
    return canvas;
}

// The heading and the line below it, each by its tag.
void Title(engine::Object* canvas, const std::string& titleTag, const std::string& subtitleTag) {
    // The box runs from 310 to 530 below the top and the subtitle's from 540 to 660, leaving 10
    // units between the two.
    ui::Localized(ui::MakeLabel(canvas, "txtTitle", "", RectTransform::Box({0.5f, 1}, {0, -420}, {960, 220}),
                                Theme::kTitle, Theme::kLight),
                  titleTag);
    ui::Localized(
        ui::MakeLabel(canvas, "txtSubtitle", "", RectTransform::Box({0.5f, 1}, {0, -600}, {900, 120}),
                      Theme::kBody, Theme::kMuted),
        subtitleTag);
}

void BuildBoot(engine::World& world) {
    AddServices(world);

    engine::Object* music = world.CreateObject("BGMusic");
    auto* player = music->AddComponent<engine::AudioSource>();
    player->clip = "audio/music.wav";
    player->loop = true;
    player->volume = 0.6f;
    music->AddComponent<BGMusic>()->bgAudio = player;
    // Without this the music object would go with the boot scene at the next load.
    world.KeepAcrossLoads(music);

    engine::Object* canvas = Backdrop(world);
    Title(canvas, "txtGameTitle", "txtOpening");
    // A magnifying glass drawn from discs: the ring, its lens, and a handle down to the right.
    engine::Object* emblem = ui::MakePanel(
        canvas, "emblem", RectTransform::Box({0.5f, 0.5f}, {-40, 120}, {260, 260}), Theme::kAccent, 130);
    // A corner radius of half the side makes a disc: 130 for 260, 95 for 190. Painted in the
    // backdrop's colour, the lens leaves a ring 35 wide.
    ui::MakePanel(emblem, "lens", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {190, 190}), Theme::kBackdrop, 95);
    for (int i = 0; i < 16; ++i) {
        // Runs from 100 to 220 in steps of 8. The 56-wide discs overlap into a solid bar, and the
        // first one, about 141 from the centre, reaches back into the ring.
        float step = 100 + 8.0f * static_cast<float>(i);
        ui::MakePanel(emblem, "handle", RectTransform::Box({0.5f, 0.5f}, {step, -step}, {56, 56}),
                      Theme::kAccent, 28);
    }

    // Made once per launch and kept, so a launch counts one session however often screens change.
    world.CreateObject("SessionManager")->AddComponent<SessionManager>();

    auto* boot = world.CreateObject("BootstrapController")->AddComponent<BootstrapController>();
    // The first case: with any other start the fresh-install branch would re-seed every start.
    boot->startLevel = GameState::kFirstCase;
    // Like the other fields here, this is set after AddComponent returns, so code that runs during
    // that call cannot see it yet.
    boot->totalLevels = GameState::kLastCase;
    boot->notice = NoticePrefab();
}

}  // namespace corvain::scenes
