#pragma once

namespace state {

// Where the order of siblings is ours, it comes from these layers (engine::Object::SetDrawLayer),
// never from moving an object after the fact. Everything else draws in the order it is built.
//   kContent    what a screen builds, and the furniture copied in later (the movement bar goes on
//               the case screen's canvas once the screen is built);
//   kGameScreen the case screen's "GameScreen", above that furniture, so what covers the game
//               screen covers the bar too;
//   kPopup      panels placed over a screen (shop, out-of-points warning, rating panel), above
//               everything else under the same parent, including the finished-case panel;
//   kOffline    the offline box, over all of a screen, pop-up panels included.
// Two orders are the game's own and stay moves: the text border goes to child 1 of "GameScreen",
// and the finished-case panel moves to the last of its layer 0.001 s after the case opens.
struct DrawLayer {
    static constexpr int kContent = 0;
    static constexpr int kGameScreen = 1;
    static constexpr int kPopup = 2;
    static constexpr int kOffline = 3;
};

}  // namespace state
