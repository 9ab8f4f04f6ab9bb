/*
 * Builds the language screen from two prefabs and places it under a canvas. LanguagePanelPrefab
 * gives its SelectLanguage component the button prefab as a template and an empty content object
 * to work with. AddLanguageScreen instantiates the panel on the popup layer, shown or hidden, and
 * AddLanguageButton pairs a hidden panel with a button that reveals it.
 */
#include "scenes/language_screen.hpp"

#include "engine/world.hpp"
#include "localisation/language_button.hpp"
#include "localisation/select_language.hpp"
#include "preferences/audio_controller.hpp"
#include "scenes/ui_kit.hpp"
#include "state/draw_layers.hpp"

namespace corvain::scenes {

using engine::RectTransform;
using ui::Theme;

engine::Prefab LanguageButtonPrefab() {
    return {
        "languageButton", [](engine::Object& root) {
            root.layout = RectTransform::Box({0.5f, 1}, {0, -70}, {760, 130});
            auto* background = root.AddComponent<engine::Image>();
            background->color = Theme::kButton;
            background->cornerRadius = Theme::kRadius;
            root.AddComponent<engine::Button>();
            auto* entry = root.AddComponent<LanguageButton>();
            // The language's flag picture, once the screen has given the copy its language.
            entry->FlagImage = ui::MakePanel(&root, "flag", RectTransform::Box({0, 0.5f}, {80, 0}, {90, 60}),
                                             engine::Color::White())
                                   ->GetComponent<engine::Image>();
            // The whole entry is one button on the root. The flag, toggle and check mark lie over
            // it, so each has blocksTaps off; otherwise a tap landing on one of them would not
            // reach the button.
            entry->FlagImage->blocksTaps = false;
            entry->txtLanguageName =
                ui::MakeLabel(&root, "txtLanguageName", "", RectTransform::Stretch(150, 10, 130, 10),
                              Theme::kButtonText, Theme::kLight, engine::TextAlign::Left);
            // The toggle only shows the state: presses go to the whole button.
            engine::Object* toggle = ui::MakePanel(
                &root, "langToggle", RectTransform::Box({1, 0.5f}, {-70, 0}, {70, 70}), Theme::kBackdrop, 35);
            toggle->GetComponent<engine::Image>()->blocksTaps = false;
            entry->langToggle = toggle->AddComponent<engine::Toggle>();
            entry->langToggle->interactable = false;
            engine::Object* check = ui::MakePanel(
                toggle, "Checkmark", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {40, 40}), Theme::kAccent, 20);
            entry->checkMarkImage = check->GetComponent<engine::Image>();
            entry->checkMarkImage->blocksTaps = false;
            // The mark starts hidden and from then on follows the value the toggle hands its
            // listener. The listener keeps a plain pointer, which holds because the mark is a
            // child of that toggle.
            check->SetActive(false);
            entry->langToggle->AddListener([check](bool on) { check->SetActive(on); });
            // A copy waits hidden until the screen has given it its language.
            root.SetActive(false);
        }};
}

engine::Prefab LanguagePanelPrefab() {
    return {"languagePanel", [](engine::Object& root) {
                root.layout = RectTransform::Stretch();
                auto* shade = root.AddComponent<engine::Image>();
                shade->color = Theme::kShade;
                engine::Object* card =
                    ui::MakePanel(&root, "card", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {900, 1700}),
                                  Theme::kBar, Theme::kRadius);
                ui::Localized(
                    ui::MakeLabel(card, "title", "", RectTransform::Box({0.5f, 1}, {0, -90}, {800, 110}),
                                  Theme::kHeading, Theme::kLight),
                    "txtChooseLanguage");
                engine::Object* content = root.GetWorld().CreateObject("languageSelectionContent", card);
                // Room for the buttons between title and close: btnClose reaches 160 above the
                // card's bottom (100 + 60) and the area starts at 180; the title ends 145 below
                // the top (90 + 55) and the area ends at 170.
                content->layout = RectTransform::Stretch(0, 180, 0, 170);
                auto* screen = root.AddComponent<SelectLanguage>();
                // Only the recipe is stored here; no language button exists under the content yet.
                screen->LanguageButtonTemplate = LanguageButtonPrefab();
                screen->languageSelectionContent = content;
                ui::Localized(ui::MakeButton(
                                  card, "btnClose", "", RectTransform::Box({0.5f, 0}, {0, 100}, {400, 120}),
                                  Theme::kAccent, [screen] { screen->OnCloseButtonPressed(); }, Theme::kInk),
                              "txtClose");
            }};
}

engine::Object* AddLanguageScreen(engine::Object* canvas, bool shown) {
    // The panel is returned so that the caller can show it later or add a listener to its
    // btnClose.
    engine::Object* panel = canvas->GetWorld().Instantiate(LanguagePanelPrefab(), canvas, false);
    panel->SetDrawLayer(state::DrawLayer::kPopup);
    panel->SetActive(shown);
    return panel;
}

void AddLanguageButton(engine::Object* canvas, const RectTransform& layout) {
    engine::Object* panel = AddLanguageScreen(canvas, false);
    // Each call has a panel of its own, and the press handler keeps a plain pointer to it. Button
    // and panel hang under the same canvas; destroying the panel alone would leave the button with
    // a dangling pointer.
    ui::Localized(ui::MakeButton(canvas, "btnLanguage", "", layout, Theme::kButton,
                                 [panel] {
                                     AudioController::PlayClick();
                                     panel->SetActive(true);
                                 }),
                  "txtLanguage");
}

}  // namespace corvain::scenes
