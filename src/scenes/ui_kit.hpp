#pragma once
#include <functional>
#include <string>

#include "caseplay/option_look.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace corvain::ui {

// One palette and one type scale for every screen.
struct Theme {
    static constexpr engine::Color kBackdrop{30, 36, 48, 255};  // deep slate
    static constexpr engine::Color kPaper{246, 240, 228, 255};  // story card
    static constexpr engine::Color kInk{34, 30, 28, 255};       // text on paper
    static constexpr engine::Color kInkSoft{96, 90, 84, 255};   // small print on paper
    static constexpr engine::Color kLight{250, 247, 240, 255};  // text on slate
    static constexpr engine::Color kMuted{160, 168, 182, 255};
    static constexpr engine::Color kAccent{224, 165, 38, 255};  // amber: primary actions
    static constexpr engine::Color kBar{44, 52, 68, 255};       // header and movement bar
    static constexpr engine::Color kScenery{37, 44, 59, 255};   // the frame of a page's upper half
    static constexpr engine::Color kButton{62, 74, 96, 255};
    static constexpr engine::Color kOption{255, 255, 255, 255};  // tinted by the answer
    static constexpr engine::Color kRight{63, 163, 77, 255};
    static constexpr engine::Color kWrong{178, 50, 42, 255};
    static constexpr engine::Color kLocked{52, 60, 78, 255};  // an option that can no longer be picked
    static constexpr engine::Color kLockedText{196, 202, 212, 255};
    // Every answer state's face and text; each pair reads at 4.5:1 or better (a test checks).
    static constexpr OptionColours kOptionColours{
        {kOption, kInk}, {kLocked, kLockedText}, {kRight, kInk}, {kWrong, kLight}};
    static constexpr engine::Color kShade{10, 12, 18, 190};    // behind pop-ups
    static constexpr engine::Color kGain = kAccent;            // a points change up
    static constexpr engine::Color kLoss{255, 140, 128, 255};  // and down
    // The case list's marks of a finished case, under ink: solved by the player, answer shown.
    static constexpr engine::Color kTileSolved = kRight;
    static constexpr engine::Color kTileRevealed = kMuted;

    static constexpr int kTitle = 84;
    static constexpr int kHeading = 60;
    static constexpr int kBody = 50;
    static constexpr int kButtonText = 46;
    static constexpr int kSmall = 36;
    static constexpr float kRadius = 28;
};

engine::Object* MakeCanvas(engine::World& world, const std::string& name = "Canvas");
engine::Object* MakePanel(engine::Object* parent, const std::string& name,
                          const engine::RectTransform& layout, engine::Color color, float radius = 0);
engine::Label* MakeLabel(engine::Object* parent, const std::string& name, const std::string& text,
                         const engine::RectTransform& layout, int size, engine::Color color,
                         engine::TextAlign align = engine::TextAlign::Center);
// A picture (a path under assets/) that lets taps through to what is under it.
engine::Image* MakePicture(engine::Object* parent, const std::string& name, const std::string& picture,
                           const engine::RectTransform& layout, engine::Color tint = engine::Color::White());
// A button with a rounded background and a child label named "Text".
engine::Button* MakeButton(engine::Object* parent, const std::string& name, const std::string& text,
                           const engine::RectTransform& layout, engine::Color background,
                           std::function<void()> onPress, engine::Color textColor = Theme::kLight);

// The label (a button's "Text" label) shows the text of `tag` in the current language.
engine::Label* Localized(engine::Label* label, const std::string& tag);
engine::Button* Localized(engine::Button* button, const std::string& tag);
// Names a button's label after its string-table tag, so the tables can find it; the English text
// stays the label's own until they do.
engine::Button* Tagged(engine::Button* button, const std::string& tag);
// Whether the string tables have this tag.
bool KnownTag(const std::string& tag);

}  // namespace corvain::ui
