/*
 * Builds the full-screen rating prompt from the same card content as the pop-up, with the
 * controller on the canvas and an extra button outside the card.
 */
#include "engine/ui.hpp"
#include "menus/rate_controller.hpp"
#include "scenes/menu_panels.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"

namespace corvain::scenes {

using engine::RectTransform;
using ui::Theme;

void BuildRate(engine::World& world) {
    AddServices(world);
    engine::Object* canvas = Backdrop(world);
    // Made before the card is filled, because BuildRateCard stores the widgets in it and reads its
    // noRate colour.
    auto* rate = canvas->AddComponent<RateController>();
    engine::Object* card =
        ui::MakePanel(canvas, "ratePanel", RectTransform::Box({0.5f, 0.5f}, {0, 80}, {920, 900}),
                      Theme::kPaper, Theme::kRadius);
    BuildRateCard(card, *rate);
    ui::Tagged(ui::MakeButton(canvas, "btnBack", "Back to the case",
                              RectTransform::Box({0.5f, 0}, {0, 260}, {600, 130}), Theme::kButton,
                              [rate] { rate->OnBackBuuttonPressed(); }),
               "txtBackToCase");
}

}  // namespace corvain::scenes
