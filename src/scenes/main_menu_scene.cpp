/*
 * Creates the main menu's objects and wires them to one MainMenuController on the canvas. Presses
 * go out through lambdas that call the controller, while the controller's fields are filled with
 * the header, progress bar, play buttons and panels as these are built. The controller therefore
 * comes before the buttons, and the language panel before the settings panel that refers to it.
 * The settings button is created early without an action and gets one once the Settings component
 * exists.
 */
#include "engine/ui.hpp"
#include "menus/main_menu_controller.hpp"
#include "menus/settings.hpp"
#include "reengagement/tesselin_mobile_notification.hpp"
#include "scenes/menu_panels.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"

namespace corvain::scenes {

using engine::RectTransform;
using ui::Theme;

namespace {
// A menu button that plays the "Press" animation.
engine::Button* MenuButton(engine::Object* parent, const std::string& name, const std::string& text,
                           const std::string& tag, const RectTransform& layout, engine::Color color,
                           std::function<void()> onPress, engine::Color textColor = Theme::kLight) {
    // Tagged and Animated both hand back the button they are given, so the calls nest and the
    // caller still gets the button. A null onPress is allowed for a button whose action is added
    // later.
    return Animated(
        ui::Tagged(ui::MakeButton(parent, name, text, layout, color, std::move(onPress), textColor), tag));
}
}  // namespace

void BuildMainMenu(engine::World& world) {
    AddServices(world);
    engine::Object* canvas = Backdrop(world);
    // The reminders are re-planned once per visit of the menu: the screen a returning player sees.
    world.CreateObject("ReminderScheduler")->AddComponent<commonFunctionality::TesselinMobileNotification>();

    // The press handlers below capture this plain pointer, so the controller has to live as long
    // as the buttons. It sits on the canvas they hang under. Its fields are complete only at the
    // end of this function.
    auto* menu = canvas->AddComponent<MainMenuController>();
    // A Box is an anchor, the offset of the centre from it, and a size. Anchored to the top with
    // its centre at -110 and a height of 220, the header ends exactly at the canvas's top edge.
    engine::Object* header =
        ui::MakePanel(canvas, "header", RectTransform::Box({0.5f, 1}, {0, -110}, {1080, 220}), Theme::kBar);
    header->AddComponent<engine::Animator>();
    menu->header = header;
    // The right margin of 360 keeps the title off the points badge, which covers 20 to 320 from
    // the right edge (centre 170, width 300).
    ui::Localized(
        ui::MakeLabel(header, "txtTitle", "Detective Corvain", RectTransform::Stretch(40, 20, 360, 20),
                      Theme::kHeading, Theme::kLight, engine::TextAlign::Left),
        "txtGameTitle");
    BuildPointsBadge(header, RectTransform::Box({1, 0.5f}, {-170, 0}, {300, 120}));

    ui::Localized(
        ui::MakeLabel(canvas, "txtProgressTitle", "Cases solved",
                      RectTransform::Box({0.5f, 1}, {0, -330}, {900, 80}), Theme::kSmall, Theme::kMuted),
        "txtProgressTitle");
    engine::Object* bar = ui::MakePanel(
        canvas, "hatScroll", RectTransform::Box({0.5f, 1}, {0, -410}, {900, 50}), Theme::kButton, 25);
    auto* scroll = bar->AddComponent<engine::ScrollBar>();
    // The bar is a display only: a player dragging it must not change the progress it shows.
    scroll->interactable = false;
    scroll->fillsToValue = true;      // empty until a case is solved
    scroll->dimWhenDisabled = false;  // it shows progress; it is no control to look disabled
    menu->hatScroll = scroll;

    MenuButton(
        canvas, "btnPlay", "Play", "txtPlay", RectTransform::Box({0.5f, 0.5f}, {0, 370}, {700, 170}),
        Theme::kAccent, [menu] { menu->OnPlayButtonPressed(); }, Theme::kInk);
    // Looked up by name, so this string has to match the one given to MenuButton just above, and
    // the lookup has to come after it. The hidden second play control is named "playButton", which
    // keeps the two apart.
    menu->btnPlay = world.Find("btnPlay");
    MenuButton(canvas, "btnEpisodes", "Cases", "txtCases",
               RectTransform::Box({0.5f, 0.5f}, {0, 170}, {700, 150}), Theme::kButton,
               [menu] { menu->DisableHomeScreen(); });
    MenuButton(canvas, "btnRules", "How to play", "txtHowToPlay",
               RectTransform::Box({0.5f, 0.5f}, {0, -10}, {700, 150}), Theme::kButton,
               [menu] { menu->OnRulesButtonPress(); });
    // Language and Settings share one row: centres at -180 and 180 with a width of 340 cover -350
    // to -10 and 10 to 350, which lines up with the 700 wide buttons above and below.
    MenuButton(canvas, "btnLanguage", "Language", "txtLanguage",
               RectTransform::Box({0.5f, 0.5f}, {-180, -190}, {340, 140}), Theme::kButton,
               [menu] { menu->LanguageButtonPressed(); });
    // No action yet: the Settings component it needs is built further down, after the menu, and
    // the listener is added there.
    engine::Button* settingsButton =
        MenuButton(canvas, "btnSettings", "Settings", "txtSettings",
                   RectTransform::Box({0.5f, 0.5f}, {180, -190}, {340, 140}), Theme::kButton, nullptr);
    MenuButton(canvas, "btnMoreGames", "More mysteries", "txtMoreGames",
               RectTransform::Box({0.5f, 0.5f}, {0, -370}, {700, 140}), Theme::kButton,
               [menu] { menu->OnMoreGamesPressed(); });
    // Each row holds the object's name, its built-in text and its text tag. The handlers in go are
    // matched by index, so both arrays and the loop's bound of 3 must change together.
    const char* social[][3] = {{"btnInstagram", "Instagram", "txtInstagram"},
                               {"btnFacebook", "Facebook", "txtFacebook"},
                               {"btnYoutube", "YouTube", "txtYoutube"}};
    std::function<void()> go[] = {[menu] { menu->GoToInstagram(); }, [menu] { menu->GoToFacebook(); },
                                  [menu] { menu->GoToYoutube(); }};
    // The centres fall at -330, 0 and 330; with a width of 300 that leaves 30 between neighbours.
    for (int i = 0; i < 3; ++i)
        ui::Tagged(ui::MakeButton(canvas, social[i][0], social[i][1],
                                  RectTransform::Box({0.5f, 0}, {-330.0f + 330 * i, 420}, {300, 110}),
                                  Theme::kBar, go[i]),
                   social[i][2]);

    // A hidden second play control for ActivatePlayButton.
    menu->playButton = &ui::MakeButton(
                            canvas, "playButton", "Play", RectTransform::Box({0.5f, 0}, {0, 600}, {500, 130}),
                            Theme::kAccent, [menu] { menu->OnPlayButtonPressed(); }, Theme::kInk)
                            ->GetObject();
    menu->playButton->SetActive(false);

    engine::Object* promo =
        ui::MakePanel(canvas, "crossPromo", RectTransform::Box({0.5f, 0}, {0, 200}, {900, 170}),
                      Theme::kScenery, Theme::kRadius);
    // The right margin of 300 leaves room for btnPexmoor, which covers 20 to 260 from the strip's
    // right edge.
    ui::Localized(ui::MakeLabel(promo, "txtPromo", "Also from us: Pexmoor Mysteries",
                                RectTransform::Stretch(30, 10, 300, 10), Theme::kSmall, Theme::kLight,
                                engine::TextAlign::Left),
                  "txtPromo");
    ui::Tagged(ui::MakeButton(
                   promo, "btnPexmoor", "Get it", RectTransform::Box({1, 0.5f}, {-140, 0}, {240, 110}),
                   Theme::kAccent, [menu] { menu->OpenPexmoorPlayStore(); }, Theme::kInk),
               "txtGetIt");
    menu->crossPromo = promo;

    // Panels last, so they cover the menu.
    menu->rulesPanel = BuildRulesPanel(canvas, [menu] { menu->CloseRulesPanel(); });
    // The menu and the settings panel share this one language screen, so it is built before the
    // settings. It is still drawn above them, because AddLanguageScreen puts it on the popup
    // layer. The function passed here runs in addition to the screen's own close.
    menu->chooseLanguagePanel = BuildLanguagePanel(canvas, [menu] { menu->CloseLanguagePanel(); });
    Settings* settings = BuildSettingsPanel(canvas, menu->chooseLanguagePanel);
    settingsButton->AddListener([settings] { settings->OnSettingsButttonPressed(); });

    // One variable serves both cards below: each MakeLabel or MakeButton call goes to the card
    // assigned last, so the two blocks cannot be interleaved.
    engine::Object* card = nullptr;
    engine::Object* more = ui::MakePanel(canvas, "orrinvalePanel", RectTransform::Stretch(), Theme::kShade);
    card = ui::MakePanel(more, "card", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {900, 700}), Theme::kPaper,
                         Theme::kRadius);
    ui::Localized(
        ui::MakeLabel(card, "txtMoreGamesTitle", "More mysteries from Orrinvale",
                      RectTransform::Box({0.5f, 1}, {0, -120}, {800, 120}), Theme::kHeading, Theme::kInk),
        "txtMoreGamesTitle");
    ui::Tagged(
        ui::MakeButton(
            card, "btnPexmoor", "Pexmoor Mysteries", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {700, 130}),
            Theme::kAccent, [menu] { menu->OpenPexmoorPlayStore(); }, Theme::kInk),
        "txtPexmoor");
    // This panel is hidden directly by its own button; the rules and quit panels go through the
    // controller instead.
    ui::Tagged(ui::MakeButton(card, "btnClose", "Close", RectTransform::Box({0.5f, 0}, {0, 110}, {420, 120}),
                              Theme::kButton, [more] { more->SetActive(false); }),
               "txtClose");
    // Hidden once its contents are in place. Left active, the full-screen shade would cover the
    // menu from the start; the same goes for the quit panel.
    more->SetActive(false);
    menu->orrinvalePanel = more;

    engine::Object* quit = ui::MakePanel(canvas, "quitPanel", RectTransform::Stretch(), Theme::kShade);
    card = ui::MakePanel(quit, "card", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {900, 560}), Theme::kPaper,
                         Theme::kRadius);
    ui::Localized(
        ui::MakeLabel(card, "txtQuit", "Leave the case files for now?",
                      RectTransform::Box({0.5f, 1}, {0, -150}, {800, 160}), Theme::kHeading, Theme::kInk),
        "txtQuit");
    // Quit and Stay sit side by side: centres at -200 and 200 with a width of 340 leave 60 between
    // them. Both only report to the controller, which gets the panel itself below.
    ui::Tagged(
        ui::MakeButton(card, "btnQuitYes", "Quit", RectTransform::Box({0.5f, 0}, {-200, 130}, {340, 130}),
                       Theme::kButton, [menu] { menu->QuitYes(); }),
        "txtQuitYes");
    ui::Tagged(ui::MakeButton(
                   card, "btnQuitNo", "Stay", RectTransform::Box({0.5f, 0}, {200, 130}, {340, 130}),
                   Theme::kAccent, [menu] { menu->QuitNo(); }, Theme::kInk),
               "txtQuitNo");
    quit->SetActive(false);
    menu->quitPanel = quit;
}

}  // namespace corvain::scenes
