/*
 * Makes the basic widgets that screens are put together from and ties their labels to the string
 * tables. MakePanel is the base: pictures and buttons are panels with more added, and a button
 * also gets a child label from MakeLabel. The button forms of Localized and Tagged find that child
 * by the name "Text", so the name must match in all of them. Tagged consults KnownTag before it
 * localises; Localized attaches the tag unchecked.
 */
#include "scenes/ui_kit.hpp"

#include "engine/resources.hpp"
#include "localisation/localization_manager.hpp"
#include "localisation/localized_text.hpp"

namespace corvain::ui {

engine::Object* MakeCanvas(engine::World& world, const std::string& name) {
    engine::Object* canvas = world.CreateObject(name);
    canvas->layout = engine::RectTransform::Stretch();
    canvas->AddComponent<engine::Canvas>();
    return canvas;
}

engine::Object* MakePanel(engine::Object* parent, const std::string& name,
                          const engine::RectTransform& layout, engine::Color color, float radius) {
    // The parent is used to reach the world, so it must not be null.
    engine::Object* panel = parent->GetWorld().CreateObject(name, parent);
    panel->layout = layout;
    auto* image = panel->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = radius;
    return panel;
}

engine::Image* MakePicture(engine::Object* parent, const std::string& name, const std::string& picture,
                           const engine::RectTransform& layout, engine::Color tint) {
    auto* image = MakePanel(parent, name, layout, tint)->GetComponent<engine::Image>();
    image->picture = picture;
    image->blocksTaps = false;
    return image;
}

engine::Label* MakeLabel(engine::Object* parent, const std::string& name, const std::string& text,
                         const engine::RectTransform& layout, int size, engine::Color color,
                         engine::TextAlign align) {
    engine::Object* object = parent->GetWorld().CreateObject(name, parent);
    object->layout = layout;
    auto* label = object->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    // With bestFit on, the requested size acts as a ceiling: long text may shrink to fit, but
    // short text does not grow past it.
    label->maxSize = size;
    label->bestFit = true;
    label->color = color;
    label->align = align;
    return label;
}

engine::Button* MakeButton(engine::Object* parent, const std::string& name, const std::string& text,
                           const engine::RectTransform& layout, engine::Color background,
                           std::function<void()> onPress, engine::Color textColor) {
    engine::Object* object = MakePanel(parent, name, layout, background, Theme::kRadius);
    auto* button = object->AddComponent<engine::Button>();
    // An empty function adds no listener, so a button can be made first and wired later.
    if (onPress) button->AddListener(std::move(onPress));
    // Always a label, so a localised button can take its text from the tables.
    MakeLabel(object, "Text", text, engine::RectTransform::Stretch(24, 8, 24, 8), Theme::kButtonText,
              textColor);
    return button;
}

engine::Label* Localized(engine::Label* label, const std::string& tag) {
    // Adds a new LocalizedText on every call, so a label should be given its tag once.
    label->GetObject().AddComponent<LocalizedText>()->txtTag = tag;
    return label;
}

engine::Button* Localized(engine::Button* button, const std::string& tag) {
    // Without a child called "Text" the tag is dropped and the button comes back unchanged. That
    // is also the case after Tagged has renamed the child.
    if (engine::Object* text = button->GetObject().FindChild("Text"))
        if (auto* label = text->GetComponent<engine::Label>()) Localized(label, tag);
    return button;
}

bool KnownTag(const std::string& tag) {
    // Every table holds the English table's tags, so the English table says which exist.
    const engine::FileRead table =
        engine::Resources::Read(std::string(LocalizationManager::kTableFolder) + "strings-en.xml",
                                LocalizationManager::kLargestTable);
    // The closing quote makes the match whole: "txtShop" is not found in name="txtShopTitle". A
    // table that cannot be read counts as not having the tag.
    return table.Ok() && table.bytes.find("name=\"" + tag + "\"") != std::string::npos;
}

engine::Button* Tagged(engine::Button* button, const std::string& tag) {
    engine::Object* text = button->GetObject().FindChild("Text");
    if (!text) return button;
    // The rename happens whether or not the tag is known. The child's pointer is already in hand,
    // so the label is localised directly below, without another search for "Text".
    text->SetName(tag);
    // A tag the tables know follows the language; any other keeps its English text.
    if (KnownTag(tag))
        if (auto* label = text->GetComponent<engine::Label>()) Localized(label, tag);
    return button;
}

}  // namespace corvain::ui
