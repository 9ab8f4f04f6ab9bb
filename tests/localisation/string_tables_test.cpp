#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/utf.hpp"

namespace corvain {
namespace {

const std::string kFolder = CORVAIN_ASSETS_DIR "/Localization/Xmls/";

// The "{name}" placeholders of a text, and the text without them.
std::multiset<std::string> Placeholders(std::string& text) {
    std::multiset<std::string> found;
    for (std::size_t open; (open = text.find('{')) != std::string::npos;) {
        std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        found.insert(text.substr(open, close - open + 1));
        text.erase(open, close - open + 1);
    }
    return found;
}

struct Shipped {
    const char* code;
    char32_t scriptFirst, scriptLast;  // the script every text must use; 0: Latin
};

// Every shipped table is well formed, has the "Resources" root and holds each tag of the
// English one, once, with a text and the same placeholders; Hindi is written in Devanagari and Bangla in
// Bengali.
TEST(ShippedStringTables, EveryTableHoldsEveryEnglishTagInItsOwnScript) {
    pugi::xml_document english;
    ASSERT_TRUE(english.load_file((kFolder + "strings-en.xml").c_str()));
    std::set<std::string> tags;
    std::map<std::string, std::multiset<std::string>> placeholders;
    for (pugi::xml_node s : english.child("Resources").children("string")) {
        std::string text = s.attribute("text").value();
        tags.insert(s.attribute("name").value());
        placeholders[s.attribute("name").value()] = Placeholders(text);
    }
    EXPECT_GT(tags.size(), 40u);
    for (const char* tag : {"txtEpisode", "txtPlay", "txtCases", "txtPageOf", "txtLanguage", "txtSettings",
                            "txtRules", "txtRateUs", "txtShop", "txtNoInternet"})
        EXPECT_TRUE(tags.contains(tag)) << tag;

    const Shipped tables[] = {{"en", 0, 0}, {"es", 0, 0}, {"de", 0, 0}, {"ba", 0x0980, 0x09FF}, {"nl", 0, 0},
                              {"pt", 0, 0}, {"it", 0, 0}, {"fr", 0, 0}, {"hi", 0x0900, 0x097F}};
    for (const Shipped& t : tables) {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_file((kFolder + "strings-" + t.code + ".xml").c_str());
        ASSERT_TRUE(parsed) << t.code << ": " << parsed.description() << " at " << parsed.offset;
        ASSERT_TRUE(doc.child("Resources")) << t.code;
        std::set<std::string> seen;
        for (pugi::xml_node s : doc.child("Resources").children("string")) {
            std::string name = s.attribute("name").value(), text = s.attribute("text").value();
            EXPECT_TRUE(seen.insert(name).second) << t.code << " repeats " << name;
            EXPECT_FALSE(text.empty()) << t.code << " " << name;
            EXPECT_EQ(Placeholders(text), placeholders[name]) << t.code << " " << name;
            if (!t.scriptFirst) continue;
            // At least one letter of the script, and no Latin letter in a word.
            bool inScript = false;
            for (std::size_t i = 0; i < text.size();) {
                char32_t cp = engine::Utf::NextCodePoint(text, i);
                inScript |= cp >= t.scriptFirst && cp <= t.scriptLast;
                EXPECT_FALSE((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || cp == 0xFFFD)
                    << t.code << " " << name << ": " << text;
            }
            EXPECT_TRUE(inScript) << t.code << " " << name;
        }
        EXPECT_EQ(seen, tags) << t.code;
    }
}

// A thing the screens name often is named with one word throughout a table: the texts that
// speak of it in English use that word, and no text uses the other words for it.
TEST(ShippedStringTables, EachTableNamesTheAnswerThePointsAndTheShopWithOneWord) {
    struct Term {
        const char* code;
        const char* english;  // as the English texts write it
        const char* word;
        std::vector<const char*> others;
    };
    // German shops in games are a "Shop"; a "Laden" reads as loading on a button.
    const Term terms[] = {{"hi", "answer", "उत्तर", {"जवाब"}},
                          {"hi", "point", "अंक", {"पॉइंट"}},
                          {"de", "shop", "Shop", {"Laden"}}};
    pugi::xml_document english;
    ASSERT_TRUE(english.load_file((kFolder + "strings-en.xml").c_str()));
    for (const Term& term : terms) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kFolder + "strings-" + term.code + ".xml").c_str())) << term.code;
        for (pugi::xml_node s : doc.child("Resources").children("string")) {
            const std::string text = s.attribute("text").value();
            std::string said = english.child("Resources")
                                   .find_child_by_attribute("string", "name", s.attribute("name").value())
                                   .attribute("text")
                                   .value();
            for (char& c : said) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (said.find(term.english) != std::string::npos) {
                EXPECT_NE(text.find(term.word), std::string::npos) << term.code << ": " << text;
            }
            for (const char* other : term.others)
                EXPECT_EQ(text.find(other), std::string::npos) << term.code << ": " << text;
        }
    }
}

}  // namespace
}  // namespace corvain
