#include "localisation/unicode_to_krutidev.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/legacy_devanagari.hpp"
#include "engine/utf.hpp"

namespace corvain {
namespace {

// The functions under test take and return UTF-8, while the tables are written as UTF-16 escapes,
// so both sides of a comparison pass through here.
std::string U8(std::u16string_view s) { return engine::Utf::ToUtf8(s); }
std::string Convert(std::u16string_view s) { return UnicodeToKrutidev::UnicodeToKrutiDev(U8(s)); }

// The `what` text is printed on failure. `in` is what the tested function receives, so in the
// reverse test it holds the legacy order and `out` the Unicode one.
struct Form {
    const char* what;
    std::u16string in, out;
};

// The forms the conversion is defined by, and the edge cases of its steps.
TEST(UnicodeToKrutiDev, RewritesEachFormIntoDrawingOrder) {
    // A short i (U+093F) becomes "f" in front of the whole cluster, passing back over each
    // consonant joined by a virama (U+094D). A reph (U+0930 U+094D) is taken out and "Z" is put
    // after the next consonant and its signs: 0915 0930 094D 092E 093E gives 0915 092E 093E Z. A
    // reph at index 0 leaves the later ones unconverted too.
    const Form forms[] = {
        {"short i after one consonant", u"\u0915\u093F", u"f\u0915"},
        {"short i after a two-consonant cluster", u"\u0938\u094D\u0925\u093F", u"f\u0938\u094D\u0925"},
        {"short i after a three-consonant cluster", u"\u0938\u094D\u0924\u094D\u0930\u093F",
         u"f\u0938\u094D\u0924\u094D\u0930"},
        {"reph with a sign after its consonant", u"\u0915\u0930\u094D\u092E\u093E", u"\u0915\u092E\u093EZ"},
        {"reph without a sign", u"\u0927\u0930\u094D\u092E", u"\u0927\u092EZ"},
        {"reph before two signs", u"\u0915\u0930\u094D\u092E\u093E\u0902", u"\u0915\u092E\u093E\u0902Z"},
        {"a colon counts as a sign", u"\u0915\u0930\u094D\u092E:", u"\u0915\u092E:Z"},
        {"a text that starts with a reph keeps every reph", u"\u0930\u094D\u0915 \u0915\u0930\u094D\u092E",
         u"\u0930\u094D\u0915 \u0915\u0930\u094D\u092E"},
        {"two identical short-i syllables", u"\u0915\u093F \u0915\u093F", u"f\u0915 f\u0915"},
        {"short i again after the moved one", u"\u0915\u093F\u0924\u093F", u"f\u0915f\u0924"},
        {"reph over a short-i syllable", u"\u0915\u0930\u094D\u0915\u093F", u"\u0915f\u0915Z"},
        {"single quotes in pairs", u"'a' 'b'", u"^a* ^b*"},
        {"double quotes in pairs", u"\"a\"", u"\u00DFa\u00DE"},
        {"a nukta pair becomes its single letter", u"\u0921\u093C", u"\u095C"},
        {"a single nukta letter stays", u"\u095C", u"\u095C"},
        {"text without Devanagari", u"Case 201: done", u"Case 201: done"},
        {"empty text", u"", u""},
    };
    for (const Form& f : forms) EXPECT_EQ(Convert(f.in), U8(f.out)) << f.what;
}

// Inputs past the rules' limits: never a read outside the text, and a text the label can show.
TEST(UnicodeToKrutiDev, InputsPastItsLimitsKeepASensibleText) {
    // In the row with two signs, the first pass turns 0915 093F 093F into f 0915 093F; the second
    // sign then finds the same consonant and puts another "f" before it, giving ff 0915.
    const Form forms[] = {
        {"a short i with nothing before it stays, the rest converts", u"\u093F\u0915\u093F",
         u"\u093Ff\u0915"},
        {"a virama at the start stops the cluster walk", u"\u094D\u0915\u093F", u"\u094Df\u0915"},
        {"a lone short i", u"\u093F", u"\u093F"},
        {"two short-i signs in a row: the second finds the consonant again", u"\u0915\u093F\u093F",
         u"ff\u0915"},
        {"an odd single quote opens", u"'a' 'b", u"^a* ^b"},
        {"an odd double quote opens", u"\"", u"\u00DF"},
        {"a reph at the very end", u"\u0915\u0930\u094D", u"\u0915 "},
    };
    for (const Form& f : forms) EXPECT_EQ(Convert(f.in), U8(f.out)) << f.what;
    // Malformed UTF-8 reads as replacement characters rather than stopping the conversion.
    EXPECT_EQ(UnicodeToKrutidev::UnicodeToKrutiDev("\xE0\xA4"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The last case shows that matching is case sensitive, so "Abc" stays, and that an empty
// replacement deletes the match.
TEST(UnicodeToKrutiDev, ReplaceFirstOccurrenceReplacesOnlyTheFirst) {
    EXPECT_EQ(UnicodeToKrutidev::ReplaceFirstOccurrence("a'b'c", "'", "^"), "a^b'c");
    EXPECT_EQ(UnicodeToKrutidev::ReplaceFirstOccurrence("abc", "x", "y"), "abc");
    EXPECT_EQ(UnicodeToKrutidev::ReplaceFirstOccurrence("Abc abc", "abc", ""), "Abc ");
}

// What a reader of `written` should see: the nukta pairs in their single form, straight quotes
// curly (paired from the left), nothing else moved.
std::string AsDrawn(const std::string& written) {
    std::u16string expected = engine::Utf::ToUtf16(written);
    for (auto [straight, open, close] :
         {std::tuple{u'\'', u'\u2018', u'\u2019'}, {u'"', u'\u201C', u'\u201D'}}) {
        bool opening = true;
        for (char16_t& c : expected)
            if (c == straight) c = std::exchange(opening, !opening) ? open : close;
    }
    for (std::size_t at; (at = expected.find(u'\u093C')) != std::u16string::npos && at > 0;) {
        static const std::u16string kBase = u"\u0915\u0916\u0917\u091C\u0921\u0922\u0928\u092B\u092F\u0930";
        static const std::u16string kSingle = u"\u0958\u0959\u095A\u095B\u095C\u095D\u0929\u095E\u095F\u0931";
        std::size_t k = kBase.find(expected[at - 1]);
        if (k == std::u16string::npos) break;  // a nukta the table has no single form for
        expected.replace(at - 1, 2, 1, kSingle[k]);
    }
    return U8(expected);
}

std::string Drawn(const std::string& written) {
    return engine::LegacyDevanagari::ToLogical(UnicodeToKrutidev::UnicodeToKrutiDev(written));
}

bool HasLatinLetters(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Every Hindi text the game ships, the string table's and the cases' (their title attribute
// and the text of every element).
std::vector<std::pair<std::string, std::string>> ShippedHindi() {
    std::vector<std::pair<std::string, std::string>> texts;
    pugi::xml_document table;
    if (table.load_file(CORVAIN_ASSETS_DIR "/Localization/Xmls/strings-hi.xml"))
        for (pugi::xml_node s : table.child("Resources").children("string"))
            texts.emplace_back(s.attribute("name").value(), s.attribute("text").value());
    const std::filesystem::path cases = CORVAIN_ASSETS_DIR "/cases/hi";
    if (std::filesystem::is_directory(cases))
        for (const auto& entry : std::filesystem::directory_iterator(cases)) {
            pugi::xml_document file;
            if (!file.load_file(entry.path().c_str())) continue;  // the case check names it
            const std::string name = entry.path().filename().string();
            pugi::xml_node root = file.document_element();
            texts.emplace_back(name + " title", root.attribute("title").value());
            int part = 0;
            for (pugi::xml_node field : root.children())
                texts.emplace_back(name + " " + field.name() + " " + std::to_string(++part),
                                   field.child_value());
        }
    return texts;
}

// The Hindi face draws converted text by mapping it back: every shipped Hindi text must come
// back as the words it was written as (nukta pairs in their single form, quotes curly).
TEST(LegacyDevanagariFace, DrawsEveryShippedHindiTextAsWritten) {
    int checked = 0;
    for (const auto& [where, written] : ShippedHindi()) {
        EXPECT_EQ(Drawn(written), AsDrawn(written)) << where;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A short-i syllable under a reph ("मूर्ति") after the same syllable without one ("शक्ति"): the
// conversion moves both signs in its first pass, and the reph then lands on the moved sign.
TEST(LegacyDevanagariFace, AShortISyllableUnderARephIsDrawnAsWrittenAfterTheSameSyllable) {
    struct Words {
        const char* before;  // holds the short-i syllable first
        const char* word;    // the same syllable under a reph
    };
    const Words rows[] = {
        {"शक्ति", "मूर्ति"},  {"पति", "कीर्ति"},     {"मिनट", "निर्मित"},  {"स्थिति", "आर्थिक"},
        {"गणित", "वर्णित"}, {"जिला", "अर्जित"},    {"मिलकर", "धार्मिक"}, {"मिठाई", "शर्मिंदा"},
        {"दिन", "सर्दियों"}, {"उत्पत्ति", "कीर्त्ति"}, {"शक्ति", "मूर्तियाँ"},
    };
    for (const Words& w : rows) {
        for (const std::string& text :
             {std::string(w.before) + " " + w.word, std::string(w.word) + " " + w.before,
              std::string(w.before) + " और " + w.before + " " + w.word + "।"}) {
            EXPECT_EQ(Drawn(text), text);
            EXPECT_FALSE(HasLatinLetters(Drawn(text))) << text << " is drawn as " << Drawn(text);
        }
    }
}

// A page types its converted text out one code unit at a time: a short-i sign typed before its
// cluster, or with a reph after it, waits for the cluster instead of showing as a letter.
TEST(LegacyDevanagariFace, AHindiTextTypingItselfOutNeverShowsTheLegacyLetters) {
    std::vector<std::string> texts = {"शक्ति की मूर्ति निर्मित थी।", "किसी ने लिखा: \"दिन में मिलिए।\""};
    for (const auto& [where, written] : ShippedHindi())
        if (!HasLatinLetters(written)) texts.push_back(written);
    for (const std::string& written : texts) {
        const std::u16string converted = engine::Utf::ToUtf16(UnicodeToKrutidev::UnicodeToKrutiDev(written));
        for (std::size_t typed = 1; typed <= converted.size(); ++typed) {
            const std::string shown = engine::LegacyDevanagari::ToLogical(U8(converted.substr(0, typed)));
            if (HasLatinLetters(shown)) {
                ADD_FAILURE() << written << ": typed up to " << typed << " shows " << shown;
                break;
            }
        }
    }
}

// "f" and "Z" are both legacy marks and ordinary Latin letters; the last row requires them to stay
// letters inside Latin words.
TEST(LegacyDevanagariFace, MapsTheLegacyLettersBack) {
    const Form forms[] = {
        {"short i before a cluster", u"f\u0938\u094D\u0925", u"\u0938\u094D\u0925\u093F"},
        {"reph after its signs", u"\u0915\u092E\u093E\u0902Z", u"\u0915\u0930\u094D\u092E\u093E\u0902"},
        {"reph over a short-i syllable", u"\u0915f\u0915Z", u"\u0915\u0930\u094D\u0915\u093F"},
        {"legacy quotes", u"^a* \u00DFb\u00DE", u"\u2018a\u2019 \u201Cb\u201D"},
        {"Latin f and Z stay", u"fox Zed", u"fox Zed"},
    };
    for (const Form& f : forms) EXPECT_EQ(engine::LegacyDevanagari::ToLogical(U8(f.in)), U8(f.out)) << f.what;
}

}  // namespace
}  // namespace corvain
