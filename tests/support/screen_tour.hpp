#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "caseplay/case_file.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {

// The game played through every screen in one language, with each of their panels opened, so a
// check can look at everything a player sees. The store reports that progress cannot be kept,
// so the first screen also shows the save notice.
class ScreenTour : public GameFixture {
public:
    struct Language {
        const char* button;  // on the language screen
        const char* code;    // of its string table
        friend void PrintTo(const Language& l, std::ostream* os) { *os << l.code; }
    };
    static const std::vector<Language>& Languages();
    static constexpr const char* kNotSavedReason = "the data folder is read-only";
    static constexpr const char* kSetAsideAs = "prefs.sqlite3.corrupt-20270101-090000";

protected:
    void SetUp() override;
    void TearDown() override;
    // Picks `language` on the first case's language screen and plays on; `visit` is called at
    // every stop with what the player looks at there.
    void Tour(const Language& language, const std::function<void(const std::string& stop)>& visit);
    // The visible labels of the screen, overlays included, that show some text.
    std::vector<const engine::Label*> ShownLabels();
    // The case the screen shows, when it is a case screen (0 otherwise).
    int ShownCase();
    // The ad network's own texts: its test marks, the ad's words, the full-screen test ads.
    static bool InAnAd(const engine::Object& object);
    // A case's own words (its title, story, question, options and solution, or the first part of
    // a page typing itself out): the case files' writer's, not the tables'.
    bool OfTheCase(std::string_view text);

private:
    void CloseAdsAndNotices();
    int shownCase_ = 0;
    std::optional<CaseFile> content_;
    std::optional<std::pair<std::string, CaseFile>> translated_;  // the language's code, the case in it
    // Outlives the game, which reaches it through the store that reports the trouble.
    std::unique_ptr<platform::InMemoryStore> inner_;
};

}  // namespace corvain::testing
