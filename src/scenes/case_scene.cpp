#include "scenes/case_scene.hpp"

#include "scenes/ui_kit.hpp"

namespace corvain::scenes {

void BuildCaseScreen(engine::World& world, int caseNumber) {
    engine::Object* canvas = ui::MakeCanvas(world);
    engine::Object* screen = ui::MakePanel(canvas, "GameScreen", engine::RectTransform::Stretch(), ui::Theme::kBackdrop);
    ui::MakeLabel(screen, "txt-Progress", std::to_string(caseNumber), engine::RectTransform::Box({0.5f, 1}, {0, -200}, {400, 100}), 50, ui::Theme::kLight);
}

}  // namespace corvain::scenes
