#pragma once
#include "engine/object.hpp"
#include "engine/prefab.hpp"
#include "engine/rect_transform.hpp"

namespace corvain::scenes {

// The language screen ("languagePanel") with its column of language buttons.
engine::Prefab LanguagePanelPrefab();
// One language button: its toggle with a check mark, a flag and the language's name.
engine::Prefab LanguageButtonPrefab();

// Places the language screen over everything else under `canvas`; shown or waiting to be opened.
engine::Object* AddLanguageScreen(engine::Object* canvas, bool shown);
// A "btnLanguage" that opens a language screen of its own (placed hidden under `canvas`).
void AddLanguageButton(engine::Object* canvas, const engine::RectTransform& layout);

}  // namespace corvain::scenes
