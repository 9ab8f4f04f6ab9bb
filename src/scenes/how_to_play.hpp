#pragma once
#include <string_view>

namespace corvain::scenes {

// "How to play", in the game's own voice: the rules panel shows it, and the README's section
// says the same. One text, so the two cannot drift apart.
inline constexpr std::string_view kHowToPlayTitle = "How to play";
inline constexpr std::string_view kHowToPlay =
    "Every case is a short story told over a few pages. Turn them with Next and Back; the story types "
    "itself out, and a tap on it shows the whole page at once.\n\n"
    "The last page asks the question. Pick the answer you believe. A right answer solves the case and "
    "opens the next one.\n\n"
    "Got it wrong? Try again is free and takes you back to page 1 to read it once more. Show answer "
    "costs one Detective point and closes the case with the answer shown.\n\n"
    "Detective points: watch a video from the shop or the out-of-points warning for 2 points, and "
    "follow us from the shop once for 2 more. When you leave the game with fewer than 3 points, a "
    "reminder arrives a day later: open it for 5 points.\n\n"
    "At zero points you cannot try again, show an answer or open the next case until you earn a point: "
    "the out-of-points warning shows you where.";

}  // namespace corvain::scenes
