/*
 * Keeps three copies of the rules text in step: the constant of the rules screen, the README
 * section and the English string table. The README may wrap its lines differently, so it is
 * compared by paragraph with whitespace squeezed, while the table must match exactly.
 */
#include "scenes/how_to_play.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>

namespace {

std::string Squeezed(const std::string& text) {
    // Runs of spaces and newlines become one space and leading ones vanish: "a\n  b" gives "a b".
    std::string out;
    for (char c : text) {
        bool space = c == ' ' || c == '\n';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    return out;
}

// The rules screen and the README's "How to play" tell the player the same thing, paragraph by
// paragraph, however the README wraps its lines.
TEST(HowToPlay, TheReadmeSectionSaysWhatTheRulesScreenSays) {
    std::ifstream in(std::string(CORVAIN_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "cannot read README.md";
    std::stringstream readme;
    readme << in.rdbuf();
    std::string all = readme.str();
    std::size_t start = all.find("## How to play\n");
    ASSERT_NE(start, std::string::npos) << "no How to play section";
    // If the section is the last one, end is npos and substr takes the rest of the file.
    std::size_t end = all.find("\n## ", start + 1);
    std::string section = Squeezed(all.substr(start, end - start));

    std::string text(corvain::scenes::kHowToPlay);
    int paragraphs = 0;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t to = text.find("\n\n", from);
        if (to == std::string::npos) to = text.size();
        std::string paragraph = Squeezed(text.substr(from, to - from));
        EXPECT_NE(section.find(paragraph), std::string::npos) << "the README lacks: " << paragraph;
        ++paragraphs;
        // Steps over the blank line; after the last paragraph this passes the end and stops the
        // loop.
        from = to + 2;
    }
    EXPECT_GE(paragraphs, 5) << "pages, question, try again and show answer, points, zero";
}

// The rules screen shows the same text in English through the string tables.
TEST(HowToPlay, TheEnglishTableHoldsTheSameText) {
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_file((std::string(CORVAIN_ASSETS_DIR) + "/Localization/Xmls/strings-en.xml").c_str()));
    pugi::xml_node entry =
        doc.child("Resources").find_child_by_attribute("string", "name", "txtHowToPlayText");
    ASSERT_TRUE(entry);
    EXPECT_EQ(std::string(entry.attribute("text").value()), std::string(corvain::scenes::kHowToPlay));
}

}  // namespace
