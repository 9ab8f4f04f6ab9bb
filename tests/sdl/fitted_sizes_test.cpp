#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "app/window_frontend.hpp"
#include "caseplay/case_text.hpp"
#include "engine/sdl/backend.hpp"
#include "platform/localisation_package.hpp"
#include "scenes/ui_kit.hpp"
#include "state/game_state.hpp"
#include "support/screen_tour.hpp"

namespace platform {
void PrintTo(const LanguageEntry& language, std::ostream* os) { *os << language.name; }
}  // namespace platform

namespace corvain::testing {
namespace {

// A window at the reference size, so a size is one pixel of the canvas.
std::unique_ptr<WindowFrontend> AtReferenceSize(Game& game, std::string& error) {
    Options options;
    options.width = 1080;
    options.height = 1920;
    return WindowFrontend::Open(game, options, error);
}

// Every screen of the tour drawn in a window, in every language.
class FittedSizes : public ScreenTour, public ::testing::WithParamInterface<ScreenTour::Language> {
protected:
    void SetUp() override {
        ScreenTour::SetUp();
        std::string error;
        frontend = AtReferenceSize(*game, error);
        ASSERT_TRUE(frontend) << error;
    }
    void TearDown() override {
        frontend.reset();
        ScreenTour::TearDown();
    }
    std::unique_ptr<WindowFrontend> frontend;
};

// Best fit shrinks a text that does not fit its box: never below the smallest text size of the
// screens (their small print), and a label made smaller than that not below its own size. The ad
// network's texts keep the sizes of their own placements, and a case's own words the size its
// longest page fits at (the case files' limits decide that).
TEST_P(FittedSizes, NoLabelOfAnyScreenIsDrawnBelowTheSmallestTextSize) {
    engine::sdl::SceneRenderer& renderer = frontend->Backend().Renderer();
    Tour(GetParam(), [&](const std::string& stop) {
        for (const engine::Label* label : ShownLabels()) {
            const engine::Object& object = label->GetObject();
            if (!label->bestFit || InAnAd(object) || OfTheCase(label->text)) continue;
            const int floor =
                renderer.TextPixels(world(), object, std::min(label->maxSize, ui::Theme::kSmall));
            EXPECT_GE(renderer.DrawnTextPixels(world(), object), floor)
                << GetParam().code << ", " << stop << ": " << object.Name() << " \"" << label->text << "\"";
        }
    });
}
INSTANTIATE_TEST_SUITE_P(InEveryLanguage, FittedSizes, ::testing::ValuesIn(ScreenTour::Languages()),
                         [](const auto& row) { return std::string(row.param.code); });

// The cases of a language: every case file in English, the translations present in the others.
std::vector<int> CasesIn(const std::string& folder) {
    std::vector<int> numbers;
    const std::filesystem::path dir = std::string(CORVAIN_ASSETS_DIR) + "/cases/" + folder;
    if (!std::filesystem::is_directory(dir)) return numbers;
    const std::regex name("case-([0-9]+)\\.xml");
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) numbers.push_back(std::stoi(m[1]));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Every case in every language it is present in, on its screen in a window at the reference size
// (a pixel is a canvas unit): its story pages fit their box at one size, and every word of it
// (pages, titles, question, options, solution) fits its box at a size no smaller than
// kSmallestCaseText (best fit goes above a label's smallest, 10, only for a text that fits). The
// longest English pages read at 28; German runs about a fifth longer.
constexpr int kSmallestCaseText = 24;

class CaseWordsFit : public GameFixture, public ::testing::WithParamInterface<platform::LanguageEntry> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        frontend = AtReferenceSize(*game, error);
        ASSERT_TRUE(frontend) << error;
        // The banner's band would scale the screen down once its ad loads: sizes are measured
        // on the whole canvas, every case alike.
        game->Ads().Config().failingUnits.insert("corvain-banner");
        game->Start();
        store->SetInt("Language Selected", 1);
        store->SetInt("points", 5);
    }
    void TearDown() override {
        frontend.reset();
        GameFixture::TearDown();
    }
    struct Drawn {
        std::string what;
        int size;
    };
    // Case n opened in `language`, each of its words with the size it is drawn at, typed out.
    std::vector<Drawn> Sizes(const platform::LanguageEntry& language, int n) {
        store->SetString(state::GameState::kCurrentLangCode, language.FirstCode());
        store->SetString(platform::LocalisationPackage::kStoreKey, language.name);
        store->SetInt(state::GameState::EpisodeUnlock(n), 1);
        OpenCase(n);
        std::vector<Drawn> sizes;
        const CaseText* words = world().FindAnyComponent<CaseText>();
        if (!words) return sizes;
        engine::sdl::SceneRenderer& renderer = frontend->Backend().Renderer();
        auto measure = [&](const std::string& what, const engine::Label* label) {
            if (label) sizes.push_back({what, renderer.DrawnTextPixels(world(), label->GetObject())});
        };
        for (std::size_t i = 0; i < words->pages.size(); ++i) {
            auto* label = words->pages[i]->GetObject().GetComponent<engine::Label>();
            if (label) label->text = words->pages[i]->story;
            measure("page " + std::to_string(i + 1), label);
        }
        for (std::size_t i = 0; i < words->titles.size(); ++i)
            measure("title " + std::to_string(i + 1), words->titles[i]);
        measure("the question", words->question);
        for (std::size_t i = 0; i < words->options.size(); ++i)
            measure("option " + std::to_string(i + 1), words->options[i]);
        measure("the solution", words->solution);
        return sizes;
    }
    std::unique_ptr<WindowFrontend> frontend;
};

TEST_P(CaseWordsFit, EveryCaseFitsItsBoxesAtOneSizePerCase) {
    const platform::LanguageEntry& language = GetParam();
    std::string folder = language.FirstCode();
    for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int n : CasesIn(folder == "en" ? "" : folder)) {
        const std::string which = "case " + std::to_string(n) + ", " + folder + ": ";
        const std::vector<Drawn> sizes = Sizes(language, n);
        ASSERT_FALSE(sizes.empty()) << which << "did not open";
        for (const Drawn& d : sizes) {
            EXPECT_GE(d.size, kSmallestCaseText)
                << which << d.what << " fits its box only at " << d.size << " px";
            if (d.what.starts_with("page ")) {
                EXPECT_EQ(d.size, sizes.front().size) << which << d.what << " is not at the size of page 1";
            }
        }
    }
}
INSTANTIATE_TEST_SUITE_P(InEveryLanguage, CaseWordsFit,
                         ::testing::ValuesIn(platform::LocalisationPackage::DefaultEntries()),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace corvain::testing
