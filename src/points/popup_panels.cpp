/*
 * Puts the popups over the current screen from templates. The shop and the warning are made on
 * first use and then only hidden and shown, while each rating call places a new copy. All three go
 * through one helper that sets the popup draw layer and centres the copy on its parent.
 */
#include "points/popup_panels.hpp"

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/registration.hpp"
#include "engine/world.hpp"
#include "preferences/audio_controller.hpp"
#include "state/draw_layers.hpp"

namespace corvain {

engine::Slot<PopupPanels> PopupPanels::Instance;

namespace {

// Copies a panel at the origin of `parent`, keeping the template's own layout, above the rest.
engine::Object* Place(engine::World& world, const engine::Prefab& prefab, engine::Object* parent) {
    engine::Object* copy = world.Instantiate(prefab, parent, false);
    copy->SetDrawLayer(state::DrawLayer::kPopup);
    copy->SetLocalPosition({0, 0});
    return copy;
}
}  // namespace

void PopupPanels::OnCreate() { engine::RegisterService(this, Instance); }

void PopupPanels::OpenShopPanel() {
    AudioController::PlayClick();
    engine::World& world = GetWorld();
    if (!shopInstantiated && shopMenuPanel)
        shopInstantiated = Place(world, shopMenuPanel, world.FirstCanvas());
    // Runs for a new and a kept copy alike; with no template there is nothing to show and only the
    // click is played.
    if (engine::Object* shop = shopInstantiated.Get()) shop->SetActive(true);
}

void PopupPanels::CloseShopPanel() {
    AudioController::PlayClick();
    if (engine::Object* shop = shopInstantiated.Get()) shop->SetActive(false);
}

void PopupPanels::ShowWarningPanel() {
    engine::Log::Info("show warning panel");
    engine::World& world = GetWorld();
    if (!warningInstantiated) {
        engine::Object* canvas = world.FirstCanvas();
        // The first canvas is only logged here; the parent is found by name below.
        engine::Log::Info(canvas ? canvas->Name() : "no canvas");
        // A scene named "Episode3" would use "GameScreen", one named "Home" would use "Canvas".
        bool caseScreen = world.ActiveSceneName().find("Episode") != std::string::npos;
        engine::Object* parent = world.Find(caseScreen ? "GameScreen" : "Canvas");
        if (warningPanel) warningInstantiated = Place(world, warningPanel, parent);
    }
    if (engine::Object* warning = warningInstantiated.Get()) warning->SetActive(true);
}

void PopupPanels::OpenRatePanel() {
    engine::Log::Info("on OpenRatePanel");
    engine::World& world = GetWorld();
    // Leaving here protects the unguarded use of the new copy below.
    if (!ratePanel) return;
    rateInstantiated = Place(world, ratePanel, world.Find("GameScreen"));
    rateInstantiated->SetActive(true);
}

}  // namespace corvain
