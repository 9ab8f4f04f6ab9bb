/*
 * Builds the panels and widgets that the menu screens put together: settings, rules, language, the
 * points badge and the rate card. The functions create objects, store them in the fields of
 * components such as Settings, HeaderScript or RateController, and route presses to those
 * components' methods. HiddenCard gives the settings and rules panels their common frame, and
 * BuildSwitch with the Bind overloads makes the three on/off rows. Settings, rules and language
 * panels come back hidden, and showing them is left to others.
 */
#include "scenes/menu_panels.hpp"

#include <string>

#include "menus/button_animation.hpp"
#include "menus/game_rules.hpp"
#include "menus/music_button.hpp"
#include "menus/notification_button.hpp"
#include "menus/rate_controller.hpp"
#include "menus/settings.hpp"
#include "menus/sound_button.hpp"
#include "points/header_script.hpp"
#include "scenes/how_to_play.hpp"
#include "scenes/language_screen.hpp"
#include "scenes/ui_kit.hpp"

namespace corvain::scenes {

using engine::RectTransform;
using ui::Theme;

namespace {
// A full-screen shade with a centred card, hidden until its button shows it.
engine::Object* HiddenCard(engine::Object* parent, const std::string& name, float height,
                           engine::Object** card, float width = 920) {
    // There are two results: the shade is returned and the card comes back through the pointer.
    // Contents belong on the card, while showing and hiding is done on the shade, which takes the
    // card with it.
    engine::Object* root = ui::MakePanel(parent, name, RectTransform::Stretch(), Theme::kShade);
    *card = ui::MakePanel(root, "card", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {width, height}),
                          Theme::kPaper, Theme::kRadius);
    root->SetActive(false);
    return root;
}

// The three switch classes name their button and image fields differently, so an overload for each
// lets BuildSwitch stay one template. A new kind of switch needs its own Bind here, as well as
// txtOnText and txtOffText fields.
void Bind(MusicButton& b, engine::Button* button) {
    b.btnMusic = button;
    b.btnMusicImage = button->GetObject().GetComponent<engine::Image>();
}
void Bind(SoundButton& b, engine::Button* button) {
    b.btnSound = button;
    b.btnSoundImage = button->GetObject().GetComponent<engine::Image>();
}
void Bind(NotificationButton& b, engine::Button* button) {
    b.button = button;
    b.image = button->GetObject().GetComponent<engine::Image>();
}

// A switch row: its name on the left, "On" or "Off" on the right as the switch stands.
template <class Switch>
void BuildSwitch(engine::Object* card, const std::string& name, const std::string& tag, float y) {
    // No press handler is given here; the Switch component receives the button through Bind at the
    // end.
    auto* button = ui::MakeButton(card, name, "", RectTransform::Box({0.5f, 1}, {0, y}, {720, 120}),
                                  Theme::kButton, nullptr);
    engine::Object* row = &button->GetObject();
    ui::Localized(ui::MakeLabel(row, tag, "", RectTransform::Stretch(30, 8, 260, 8), Theme::kButtonText,
                                Theme::kLight, engine::TextAlign::Left),
                  tag);
    // "On" and "Off" occupy the same box, so only one of them may be active at a time; both
    // objects are handed to the switch below. They cover 15 to 245 from the row's right edge,
    // inside the 260 the name label leaves free.
    auto* on =
        ui::Localized(ui::MakeLabel(row, "txtOn", "", RectTransform::Box({1, 0.5f}, {-130, 0}, {230, 90}),
                                    Theme::kButtonText, Theme::kAccent),
                      "txtOn");
    auto* off =
        ui::Localized(ui::MakeLabel(row, "txtOff", "", RectTransform::Box({1, 0.5f}, {-130, 0}, {230, 90}),
                                    Theme::kButtonText, Theme::kMuted),
                      "txtOff");
    auto* sw = row->AddComponent<Switch>();
    sw->txtOnText = &on->GetObject();
    sw->txtOffText = &off->GetObject();
    Bind(*sw, button);
}
}  // namespace

// Returns the same button, so it can wrap a MakeButton or Tagged call in place. The Animator goes
// on first and is already there when ButtonAnimation is added.
engine::Button* Animated(engine::Button* button) {
    button->GetObject().AddComponent<engine::Animator>();
    button->GetObject().AddComponent<ButtonAnimation>();
    return button;
}

// The language screen must exist before this call, since the panel only keeps a pointer to it. The
// component is returned instead of the panel: the main menu calls a method on it, and the level
// menu reaches the panel through GetObject().
Settings* BuildSettingsPanel(engine::Object* parent, engine::Object* languageScreen) {
    engine::Object* card = nullptr;
    engine::Object* root = HiddenCard(parent, "settingsPanel", 1240, &card);
    auto* settings = root->AddComponent<Settings>();
    // Despite its name, this field gets the whole panel, shade and card, and not a button.
    settings->settingsButton = root;
    settings->selectLanguageScreen = languageScreen;
    ui::Localized(ui::MakeLabel(card, "txtSettings", "", RectTransform::Box({0.5f, 1}, {0, -100}, {800, 120}),
                                Theme::kHeading, Theme::kInk),
                  "txtSettings");
    // The six rows are 120 high and 140 apart, from -240 to -940. The last ends 1000 below the top
    // of the 1240 high card, and btnClose begins at 1080 (1240 - 160). A seventh row at -1080
    // would run into it unless the card grows.
    BuildSwitch<SoundButton>(card, "btnSound", "txtSound", -240);
    BuildSwitch<MusicButton>(card, "btnMusic", "txtMusic", -380);
    BuildSwitch<NotificationButton>(card, "btnNotification", "txtNotifications", -520);
    Animated(ui::Tagged(
        ui::MakeButton(card, "btnLanguage", "Language", RectTransform::Box({0.5f, 1}, {0, -660}, {720, 120}),
                       Theme::kButton, [settings] { settings->OnSelectLanguageButtonPressed(); }),
        "txtLanguage"));
    Animated(ui::Tagged(ui::MakeButton(card, "btnPrivacy", "Privacy policy",
                                       RectTransform::Box({0.5f, 1}, {0, -800}, {720, 120}), Theme::kButton,
                                       [settings] { settings->OnPrivacyPolicyButtonPressed(); }),
                        "txtPrivacy"));
    Animated(ui::Tagged(
        ui::MakeButton(card, "btnSupport", "Support", RectTransform::Box({0.5f, 1}, {0, -940}, {720, 120}),
                       Theme::kButton, [settings] { settings->OnSupportButtonPressed(); }),
        "txtSupport"));
    Animated(ui::Tagged(ui::MakeButton(
                            card, "btnClose", "Close", RectTransform::Box({0.5f, 0}, {0, 100}, {420, 120}),
                            Theme::kAccent, [settings] { settings->OnCloseButtonPressed(); }, Theme::kInk),
                        "txtClose"));
    return settings;
}

engine::Object* BuildRulesPanel(engine::Object* parent, std::function<void()> onClose) {
    engine::Object* card = nullptr;
    // Nearly the whole screen: the rules read at the size of the other screens' body text.
    engine::Object* root = HiddenCard(parent, "rulesPanel", 1860, &card, 1040);
    root->AddComponent<GameRules>()->rulesPanel = root;
    ui::Localized(
        ui::MakeLabel(card, "txtRulesTitle", "How to play",
                      RectTransform::Box({0.5f, 1}, {0, -100}, {800, 120}), Theme::kHeading, Theme::kInk),
        "txtRulesTitle");
    // The same words as the README's "How to play", in the player's language.
    engine::Label* rules =
        ui::MakeLabel(card, "txtRules", std::string(kHowToPlay), RectTransform::Stretch(40, 200, 40, 190),
                      Theme::kBody, Theme::kInk, engine::TextAlign::TopLeft);
    // The box is fixed at 960 by 1470 (1040 less 40 on each side, 1860 less 200 and 190), while
    // the text's length changes with the language, so its size has to adapt.
    rules->bestFit = true;
    ui::Localized(rules, "txtHowToPlayText");
    // The button runs only the caller's function. Nothing here hides the panel, so onClose has to
    // see to that.
    ui::Tagged(ui::MakeButton(card, "btnClose", "Close", RectTransform::Box({0.5f, 0}, {0, 110}, {420, 120}),
                              Theme::kAccent, std::move(onClose), Theme::kInk),
               "txtClose");
    return root;
}

engine::Object* BuildLanguagePanel(engine::Object* parent, std::function<void()> onClose) {
    // The language screen itself: its own close hides it; the caller hears of it too.
    engine::Object* root = AddLanguageScreen(parent, false);
    // An empty onClose is accepted, as the level menu passes one, and is not registered, because
    // calling an empty std::function throws. The search starts at this panel since other panels
    // have a btnClose too. The listener joins the one from the prefab; it does not replace it.
    if (onClose)
        if (engine::Object* close = root->FindDescendant("btnClose", false))
            close->GetComponent<engine::Button>()->AddListener(std::move(onClose));
    return root;
}

void BuildPointsBadge(engine::Object* parent, const engine::RectTransform& layout) {
    engine::Object* badge = ui::MakePanel(parent, "pointsBadge", layout, Theme::kBar, 50);
    // A points header, so the badge follows the balance: the first visit's 15 points and every
    // reward show as they come in.
    auto* points = badge->AddComponent<HeaderScript>();
    ui::MakePicture(badge, "coin", "ui/coin.png", RectTransform::Box({0, 0.5f}, {60, 0}, {70, 70}));
    // The margins keep the number clear of its neighbours: the coin ends at 95 from the left and
    // the plus button begins at 110 from the right. Together they take 220 of the width, so a
    // badge 300 wide keeps 80 for the number.
    points->pointsText = ui::MakeLabel(badge, "txtPoints", "", RectTransform::Stretch(100, 8, 120, 8),
                                       Theme::kHeading, Theme::kLight);
    // A sign, as on the case screen's header: a word would not fit beside the points.
    ui::MakeButton(
        badge, "btnShop", "+", RectTransform::Box({1, 0.5f}, {-60, 0}, {100, 100}), Theme::kAccent,
        [points] { points->OpenShopPanel(); }, Theme::kInk);
}

void BuildRateCard(engine::Object* card, RateController& rate) {
    ui::Localized(
        ui::MakeLabel(card, "txtRateTitle", "Enjoying the cases?",
                      RectTransform::Box({0.5f, 1}, {0, -110}, {800, 120}), Theme::kHeading, Theme::kInk),
        "txtRateTitle");
    ui::Localized(
        ui::MakeLabel(card, "txtRateMessage", "How many stars would you give Detective Corvain?",
                      RectTransform::Box({0.5f, 1}, {0, -260}, {780, 150}), Theme::kBody, Theme::kInk),
        "txtRateMessage");
    // Addresses of the controller's five image fields, so that the loop can fill rate1 to rate5 by
    // index.
    engine::Image** stars[] = {&rate.rate1, &rate.rate2, &rate.rate3, &rate.rate4, &rate.rate5};
    // The handlers keep this pointer after the function has returned, so the controller must
    // outlive the card's buttons.
    RateController* self = &rate;
    // Rate() gets no index; the stars differ in name, place and field. For i = 2 the button is
    // named "3", sits at x = -320 + 320 = 0 and fills rate3. Since noRate is read here, it has to
    // be set before this call.
    for (int i = 0; i < 5; ++i) {
        auto* star = ui::MakeButton(card, std::to_string(i + 1), "",
                                    RectTransform::Box({0.5f, 1}, {-320.0f + 160 * i, -440}, {130, 130}),
                                    engine::Color::White(), [self] { self->Rate(); });
        *stars[i] = star->GetObject().GetComponent<engine::Image>();
        (*stars[i])->picture = rate.noRate;
    }
    // Rate us, and starting the rating over, once a rating offers the store page.
    engine::Object* group = ui::MakePanel(
        card, "rateButton", RectTransform::Box({0.5f, 0}, {0, 300}, {760, 150}), engine::Color{0, 0, 0, 0});
    // The group's picture is fully transparent but could still catch taps, so that is switched
    // off.
    group->GetComponent<engine::Image>()->blocksTaps = false;
    ui::Tagged(ui::MakeButton(
                   group, "btnRateUs", "Rate us", RectTransform::Stretch(), Theme::kAccent,
                   [self] { self->RateUs(); }, Theme::kInk),
               "txtRateUs");
    // Beside "Not now", under the group it belongs to.
    rate.tryAgain = &ui::Tagged(ui::MakeButton(group, "btnTryAgain", "Rate again",
                                               RectTransform::Box({0.5f, 0}, {220, -105}, {400, 120}),
                                               Theme::kButton, [self] { self->TryAgain(); }),
                                "txtRateAgain")
                         ->GetObject();
    // Both buttons are children of the group, so this hides them together. The rateButton field
    // below gets the group, not a single button.
    group->SetActive(false);
    rate.rateButton = group;
    // "Rate again" is meant to stand level with this button. The group's bottom edge is 225 above
    // the card's (300 - 75), and an offset of -105 brings that button to 120, the height used
    // here. Moving or resizing the group shifts only the other one.
    ui::Tagged(
        ui::MakeButton(card, "btnClose", "Not now", RectTransform::Box({0.5f, 0}, {-220, 120}, {400, 120}),
                       Theme::kButton, [self] { self->CloseRate(); }),
        "txtNotNow");
}

}  // namespace corvain::scenes
