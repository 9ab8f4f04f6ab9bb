/*
 * Checks the conversion of Unicode Hindi text into the drawing order of a legacy font, and the
 * mapping that reads such text back. The first tests send tables of named forms through the
 * converter, from plain syllables to inputs past its limits. The others feed the legacy order to
 * the reverse mapping, once with the converter's own output for every shipped Hindi text. That
 * round trip binds the two directions: a letter or an order changed in one has to be changed in
 * the other.
 */
#include "localisation/unicode_to_krutidev.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>
#include <string>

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

// The Hindi face draws converted text by mapping it back: every shipped Hindi text must come
// back as the words it was written as (nukta pairs in their single form, quotes curly).
TEST(LegacyDevanagariFace, DrawsEveryShippedHindiTextAsWritten) {
    pugi::xml_document table;
    ASSERT_TRUE(table.load_file(CORVAIN_ASSETS_DIR "/Localization/Xmls/strings-hi.xml"));
    int checked = 0;
    for (pugi::xml_node s : table.child("Resources").children("string")) {
        std::string written = s.attribute("text").value();
        // What the reader should see: the nukta pairs in their single form, nothing else moved.
        std::u16string expected = engine::Utf::ToUtf16(written);
        // Each pass shortens the text by one nukta, so searching again from the start comes to an
        // end. A nukta at index 0 has no letter before it and stops the loop.
        for (std::size_t at; (at = expected.find(u'\u093C')) != std::u16string::npos && at > 0;) {
            // The two strings are parallel, so they must keep the same length and order: U+0921 is
            // at index 4 of the first and yields U+095C, index 4 of the second.
            static const std::u16string kBase =
                u"\u0915\u0916\u0917\u091C\u0921\u0922\u0928\u092B\u092F\u0930";
            static const std::u16string kSingle =
                u"\u0958\u0959\u095A\u095B\u095C\u095D\u0929\u095E\u095F\u0931";
            std::size_t k = kBase.find(expected[at - 1]);
            // Stops the test before `npos` could be used as an index into the second string.
            ASSERT_NE(k, std::u16string::npos) << "a nukta the table has no single form for";
            expected.replace(at - 1, 2, 1, kSingle[k]);
        }
        // Straight quotes come back curly, so a shipped text written with straight ones would not
        // match here.
        EXPECT_EQ(engine::LegacyDevanagari::ToLogical(UnicodeToKrutidev::UnicodeToKrutiDev(written)),
                  U8(expected))
            << s.attribute("name").value();
        ++checked;
    }
    // Without this, a table with no entries would pass, since the loop would compare nothing.
    EXPECT_GT(checked, 0);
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
