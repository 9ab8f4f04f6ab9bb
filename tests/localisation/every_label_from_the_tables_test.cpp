#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/localization_info.hpp"
#include "localisation/localization_manager.hpp"
#include "localisation/unicode_to_krutidev.hpp"
#include "support/screen_tour.hpp"

namespace corvain::testing {
namespace {

// Whether `text` is `pattern` with each "{name}" placeholder standing for some text.
bool Matches(std::string_view text, std::string_view pattern) {
    const std::size_t open = pattern.find('{');
    if (open == std::string_view::npos) return text == pattern;
    const std::size_t close = pattern.find('}', open);
    if (close == std::string_view::npos) return text == pattern;
    if (text.substr(0, open) != pattern.substr(0, open)) return false;
    for (std::size_t at = open + 1; at <= text.size(); ++at)
        if (Matches(text.substr(at), pattern.substr(close + 1))) return true;
    return false;
}

// Digits, signs and spaces only ("3", "+", "201 / 400", "-1").
bool IsNumber(std::string_view text) {
    return text.find_first_not_of("0123456789 +-/:.,%()") == std::string_view::npos;
}

class EveryLabel : public ScreenTour, public ::testing::WithParamInterface<ScreenTour::Language> {
protected:
    void SetUp() override {
        ScreenTour::SetUp();
        for (const Language& language : Languages()) {
            pugi::xml_document table;
            const std::string path =
                std::string(CORVAIN_ASSETS_DIR) + "/Localization/Xmls/strings-" + language.code + ".xml";
            ASSERT_TRUE(table.load_file(path.c_str())) << path;
            std::vector<std::string>& texts = tables[language.code];
            for (pugi::xml_node s : table.child("Resources").children("string")) {
                const std::string text = s.attribute("text").value();
                texts.push_back(text);
                // The Hindi face is given the text in its own drawing order.
                if (std::string(language.code) == "hi")
                    texts.push_back(UnicodeToKrutidev::UnicodeToKrutiDev(text));
            }
        }
        for (const Langauge& l : LocalizationInfo::Shipped().LanguageList) names.insert(l.LanguageName);
    }

    // From the table of the language shown now (the first screens show the device's).
    bool FromTable(std::string_view text) {
        std::string code = LocalizationManager::Instance(world())->currentLangCode;
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& t : tables[code])
            if (Matches(text, t)) return true;
        return false;
    }
    bool Supplied(const engine::Label& label) {
        const std::string& text = label.text;
        if (IsNumber(text) || names.contains(text) || InAnAd(label.GetObject()) || FromTable(text))
            return true;
        if (OfTheCase(text)) return true;
        // A notice says one sentence of the tables a line.
        if (text.find('\n') == std::string::npos) return false;
        for (std::size_t from = 0; from <= text.size();) {
            const std::size_t to = std::min(text.find('\n', from), text.size());
            if (!FromTable(std::string_view(text).substr(from, to - from))) return false;
            from = to + 1;
        }
        return true;
    }

    std::map<std::string, std::vector<std::string>> tables;  // by code
    std::set<std::string> names = {"Hindi", "Instagram", "Facebook", "YouTube"};
};

// Every text a player can see comes from the string table of the language picked: the only
// others are numbers, names (of languages, in their own words, and of social networks), the
// ad network's test ads and the cases' own words.
TEST_P(EveryLabel, OfEveryScreenShowsATextOfTheTables) {
    Tour(GetParam(), [&](const std::string& stop) {
        for (const engine::Label* label : ShownLabels())
            EXPECT_TRUE(Supplied(*label)) << GetParam().code << ", " << stop << ": "
                                          << label->GetObject().Name() << " shows \"" << label->text << "\"";
    });
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, EveryLabel, ::testing::ValuesIn(ScreenTour::Languages()),
                         [](const auto& row) { return std::string(row.param.code); });

}  // namespace
}  // namespace corvain::testing
