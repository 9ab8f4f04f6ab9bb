#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/window_frontend.hpp"
#include "engine/sdl/backend.hpp"
#include "scenes/ui_kit.hpp"
#include "support/window_game.hpp"

namespace corvain {
namespace {

// The shipped cases with the longest titles, longest first.
std::vector<std::pair<int, std::string>> LongestTitles(std::size_t count) {
    std::vector<std::pair<int, std::string>> titles;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CORVAIN_ASSETS_DIR) + "/cases")) {
        if (entry.path().extension() != ".xml") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string xml = text.str();
        std::size_t number = xml.find("number=\""), title = xml.find("title=\"");
        if (number == std::string::npos || title == std::string::npos) continue;
        title += 7;
        titles.emplace_back(std::stoi(xml.substr(number + 8)), xml.substr(title, xml.find('"', title) - title));
    }
    std::sort(titles.begin(), titles.end(),
              [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    titles.resize(std::min(count, titles.size()));
    return titles;
}

using CaseTitleInWindow = testing::WindowGame;

// A long title wraps or shrinks before it reaches the number badge: between the badge's right
// edge and 40 canvas units on, over the title's whole height, only the page's frame shows.
TEST_F(CaseTitleInWindow, ALongTitleKeepsClearOfTheNumberBadge) {
    for (const auto& [number, title] : LongestTitles(6)) {
        SCOPED_TRACE(std::to_string(number) + " " + title);
        store->SetInt("Current Level", number);
        store->SetInt("Episode " + std::to_string(number) + " unlock", 1);
        Open("Episode" + std::to_string(number - 200));
        for (int i = 0; i < 12; ++i) frontend->Frame();  // the new screen is readied over a few frames
        engine::Object* badge = Find("progressBadge");
        engine::Object* label = Find("page-1/caseTitle");
        ASSERT_TRUE(badge && label);
        const engine::Rect b = badge->WorldRect(), t = label->WorldRect();
        std::vector<std::uint32_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(frontend->Backend().Capture(pixels, width, height));
        int ink = 0;
        for (float x = b.max.x + 2; x <= b.max.x + 40; x += 2)
            for (float y = t.min.y; y <= t.max.y; y += 2) {
                engine::Rect at = world().CanvasToScreen({{x, y}, {x, y}});
                const std::uint32_t argb = pixels[static_cast<std::size_t>(at.min.y) * static_cast<std::size_t>(width) +
                                                  static_cast<std::size_t>(at.min.x)];
                const int r = argb >> 16 & 255, g = argb >> 8 & 255, bl = argb & 255;
                // The frame is dark slate; the title's light letters differ by far more than this.
                if (std::abs(r - ui::Theme::kScenery.r) + std::abs(g - ui::Theme::kScenery.g) +
                        std::abs(bl - ui::Theme::kScenery.b) > 40)
                    ++ink;
            }
        EXPECT_EQ(ink, 0) << "the title is drawn next to the badge";
    }
}

}  // namespace
}  // namespace corvain
