/*
 * Builds the widgets of one native-ad slot and leaves pointers to them in the placement view, so
 * that code holding the view can fill them in and switch them. The slot starts with its localised
 * button showing and the ad panel, stretched over the same area, switched off. No ad content is
 * set here.
 */
#include "scenes/native_ad_views.hpp"

#include "scenes/ui_kit.hpp"

namespace corvain::scenes {

using engine::RectTransform;
using ui::Theme;

void BuildNativeView(engine::Object& slot, NativePlacementView& view, std::function<void()> onPexmoor) {
    view.pexmoorButton = &ui::Localized(ui::MakeButton(&slot, "btnPexmoor", "", RectTransform::Stretch(),
                                                       Theme::kButton, std::move(onPexmoor)),
                                        "txtMoreGames")
                              ->GetObject();
    engine::Object* panel =
        ui::MakePanel(&slot, "adNativePanel", RectTransform::Stretch(), Theme::kPaper, Theme::kRadius);
    engine::Object* icon = ui::MakePanel(panel, "adIcon", RectTransform::Box({0, 0.5f}, {65, 0}, {110, 110}),
                                         engine::Color::White(), 16);
    view.adIcon = icon->GetComponent<engine::Image>();
    engine::Object* choices = ui::MakePanel(
        panel, "adChoices", RectTransform::Box({1, 1}, {-20, -20}, {32, 32}), engine::Color::White());
    view.adChoices = choices->GetComponent<engine::Image>();
    // Switched off on its own, apart from the panel, so it needs its own activation as well as the
    // panel's.
    choices->SetActive(false);
    view.adHeadline = ui::MakeLabel(panel, "adHeadline", "", RectTransform::Stretch(125, 70, 40, 8),
                                    Theme::kSmall, Theme::kInk, engine::TextAlign::Left);
    view.adHeadline->bestFit = true;
    // MakeLabel has already capped the size at kSmall, so the floor of 18 is what this block adds
    // for long headlines.
    view.adHeadline->minSize = 18;
    view.adHeadline->maxSize = Theme::kSmall;
    // The bottom row: the advertiser's line on the left, the call to action at the right end;
    // the advertiser's line stops short of it, however narrow the placement.
    constexpr float kActionWidth = 112, kGap = 8;
    // The centre is -6 - 56 = -62 from the right edge, so the box runs from -118 to -6. The
    // advertiser's right inset, 6 + 112 + 8 = 126, then ends 8 units before it.
    view.adCallToAction = ui::MakeLabel(panel, "adCallToAction", "",
                                        RectTransform::Box({1, 0}, {-6 - kActionWidth / 2, 32}, {kActionWidth, 48}),
                                        24, Theme::kInk);
    view.adCallToAction->bestFit = true;
    view.adCallToAction->minSize = 14;
    view.adCallToAction->maxSize = 24;
    // The scene's own text; only the general view overwrites it with the ad's advertiser.
    RectTransform advertiser = RectTransform::Stretch(125, 12, 6 + kActionWidth + kGap, 0);
    // Pins the top edge to the panel's bottom; with the offset of 52 the row runs from 12 to 52
    // above it.
    advertiser.anchorMax.y = 0;
    advertiser.offsetMax.y = 52;
    view.adAdvertiser = ui::MakeLabel(panel, "adAdvertiser", "Sponsored", advertiser, 20, Theme::kInkSoft,
                                      engine::TextAlign::Left);
    view.adAdvertiser->bestFit = true;
    view.adAdvertiser->minSize = 12;
    view.adAdvertiser->maxSize = 20;
    panel->SetActive(false);
    view.adNativePanel = panel;
}

}  // namespace corvain::scenes
