/*
 * Builds the shared parts of a case screen as templates, each a name and a function that fills the
 * root object it is given. The movement bar and the header add their script first, then create
 * buttons whose callbacks hold that script's pointer, and store the created objects in its fields
 * so the script can drive them later. The text border is a plain card with no script.
 */
#include "scenes/case_furniture.hpp"

#include "ads/native_back_button.hpp"
#include "ads/native_centre_button.hpp"
#include "ads/native_next_button.hpp"
#include "caseplay/gameplay_controller.hpp"
#include "caseplay/movement_script.hpp"
#include "points/header_script.hpp"
#include "scenes/native_ad_views.hpp"
#include "scenes/ui_kit.hpp"

namespace corvain::scenes {

using engine::RectTransform;
using ui::Theme;

engine::Prefab MovementBarPrefab() {
    return {
        "movementBar", [](engine::Object& root) {
            root.layout = RectTransform::Stretch();
            // With both vertical anchors at the bottom edge, the top offset of 300 makes a
            // full-width strip 300 high. The buttons' y of 150 is its middle.
            root.layout.anchorMax = {1, 0};
            root.layout.offsetMax = {0, 300};
            auto* bar = root.AddComponent<MovementScript>();
            // The outer lambda captures by reference because it runs only during this build. The
            // tap callback outlives it, so it copies the bar pointer and the action.
            auto button = [&](const char* name, const char* tag, float x, float width, engine::Color color,
                              void (MovementScript::*action)(), engine::Color textColor = Theme::kLight) {
                return &ui::Localized(
                            ui::MakeButton(
                                &root, name, "", RectTransform::Box({0.5f, 0}, {x, 150}, {width, 150}), color,
                                [bar, action] { (bar->*action)(); }, textColor),
                            tag)
                            ->GetObject();
            };
            bar->backButton = button("btnBack", "txtBack", -330, 340, Theme::kButton, &MovementScript::Back);
            bar->nextButton =
                button("btnNext", "txtNext", 330, 340, Theme::kAccent, &MovementScript::Next, Theme::kInk);
            // Back and next cover x -500 to -160 and 160 to 500; this pair covers -490 to -10 and
            // 10 to 490. The two pairs share the same space, so this one starts hidden and should
            // not be shown together with the other.
            bar->showAnswerButton =
                button("btnShowAnswer", "txtShowAnswer", -250, 480, Theme::kButton, &MovementScript::Answer);
            bar->tryAgainButton = button("btnTryAgain", "txtTryAgain", 250, 480, Theme::kAccent,
                                         &MovementScript::TryAgain, Theme::kInk);
            bar->showAnswerButton->SetActive(false);
            bar->tryAgainButton->SetActive(false);
            // Native ad slots: a cross-promotion button until the ad service delivers an ad.
            auto slot = [&]<class View>(const char* name, float x, bool shown) {
                engine::Object* o = root.GetWorld().CreateObject(name, &root);
                o->layout = RectTransform::Box({0.5f, 0}, {x, 150}, {340, 150});
                BuildNativeView(*o, *o->AddComponent<View>(), [bar] { bar->DownloadPexmoor(); });
                o->SetActive(shown);
                return o;
            };
            // The back and next slots use the same boxes as the back and next buttons, at x -330
            // and 330, so a change to a button's place or size must be repeated here. Only the
            // back slot starts shown.
            bar->greedyGameBack = slot.template operator()<NativeBackButton>("nativeBack", -330, true);
            bar->greedyGameCentre = slot.template operator()<NativeCentreButton>("nativeCentre", 0, false);
            bar->greedyGameNext = slot.template operator()<NativeNextButton>("nativeNext", 330, false);
        }};
}

engine::Prefab HeaderPrefab() {
    return {
        "header", [](engine::Object& root) {
            root.layout = RectTransform::Stretch();
            // Anchored to the top edge and reaching 170 down, the header is a strip 170 high.
            root.layout.anchorMin = {0, 1};
            root.layout.offsetMin = {0, -170};
            auto* background = root.AddComponent<engine::Image>();
            background->color = Theme::kBar;
            auto* header = root.AddComponent<HeaderScript>();
            // Looks the controller up on each call instead of keeping a pointer, and gives 0 when
            // there is none.
            header->caseNumber = [] {
                GameplayController* game = GameplayController::instance.Get();
                return game ? game->currentLevel : 0;
            };
            ui::Localized(
                ui::MakeButton(&root, "btnEpisodes", "", RectTransform::Box({0, 0.5f}, {150, 0}, {240, 110}),
                               Theme::kButton, [header] { header->OpenLevelScreen(); }),
                "txtCases");
            header->levelNumberText =
                ui::MakeLabel(&root, "levelNumber", "", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {300, 100}),
                              Theme::kBody, Theme::kMuted);
            // Centred 300 from the right edge and 200 wide, the purse ends 200 from that edge. The
            // shop button starts at 160, which leaves a gap of 40. The radius of 55 is half the
            // height, so the ends are round.
            engine::Object* purse = ui::MakePanel(
                &root, "purse", RectTransform::Box({1, 0.5f}, {-300, 0}, {200, 110}), Theme::kBackdrop, 55);
            ui::MakePicture(purse, "coin", "ui/coin.png", RectTransform::Box({0, 0.5f}, {55, 0}, {70, 70}));
            header->pointsText =
                ui::MakeLabel(purse, "txtPoints", "", RectTransform::Box({0, 0.5f}, {135, 0}, {110, 100}),
                              Theme::kHeading, Theme::kLight);
            // Centred under the purse: 144 below the header's middle and 80 high, its top is at
            // 104, past the header's lower edge at 85. Moving the purse means moving this too.
            header->pointChangeText = ui::MakeLabel(&root, "pointChange", "",
                                                    RectTransform::Box({1, 0.5f}, {-300, -144}, {200, 80}),
                                                    Theme::kHeading, Theme::kGain);
            header->pointChangeText->GetObject().SetActive(false);
            header->pointChangeText->bold = true;
            header->gainColor = Theme::kGain;
            header->lossColor = Theme::kLoss;
            ui::MakeButton(
                &root, "btnShop", "+", RectTransform::Box({1, 0.5f}, {-100, 0}, {120, 110}), Theme::kAccent,
                [header] { header->OpenShopMenu(); }, Theme::kInk);
        }};
}

engine::Prefab TextBorderPrefab() {
    return {"textBorder", [](engine::Object& root) {
                // The insets run left, bottom, right, top. The 330 at the bottom leaves 30 above a
                // movement bar 300 high.
                root.layout = RectTransform::Stretch(40, 330, 40, 1050);
                auto* card = root.AddComponent<engine::Image>();
                card->color = Theme::kPaper;
                card->cornerRadius = Theme::kRadius;
                // The card is only a backdrop, so it must not take taps.
                card->blocksTaps = false;
            }};
}

}  // namespace corvain::scenes
