#pragma once
#include <functional>

#include "engine/object.hpp"
#include "engine/prefab.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace corvain {
class RateController;
class Settings;
}  // namespace corvain

namespace corvain::scenes {

// The panels the menus and the episode list share. Each is built hidden under `parent`.
// Gives a button the "Press" animation (an animator and ButtonAnimation).
engine::Button* Animated(engine::Button* button);

// "settingsPanel": language, privacy, support, the sound, music and notification toggles.
Settings* BuildSettingsPanel(engine::Object* parent, engine::Object* languageScreen);
// "rulesPanel": how to play; `onClose` runs from its btnClose.
engine::Object* BuildRulesPanel(engine::Object* parent, std::function<void()> onClose);
// "languagePanel": stands in for the language screen, which comes with the string tables.
engine::Object* BuildLanguagePanel(engine::Object* parent, std::function<void()> onClose);
// The balance with the shop button, following every change of the balance.
void BuildPointsBadge(engine::Object* parent, const engine::RectTransform& layout);
// The rating card's stars ("1" ... "5"), the rate-us group and the close control.
void BuildRateCard(engine::Object* card, RateController& rate);


}  // namespace corvain::scenes
