#include "engine/sdl/text_cache.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/font_set.hpp"
#include "sdl/offscreen_window.hpp"

namespace sdl_test {
namespace {

using engine::RectTransform;
using engine::sdl::TextCache;

class TextCaching : public OffscreenWindow {
protected:
    std::int64_t Renders() { return backend_->Renderer().TextRenders(); }
};

TEST_F(TextCaching, AnUnchangedFrameRendersNoText) {
    engine::Label* title = Text(canvas_, "title", "The Judges' Tent",
                                RectTransform::Box({0.5f, 1}, {0, -300}, {900, 200}), {250, 247, 240, 255});
    title->bestFit = true;
    title->maxSize = 84;
    Text(canvas_, "page", "Page 1 of 5", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {600, 80}),
         {160, 168, 182, 255});
    Frame();
    std::int64_t first = Renders();
    // One render for each of the two labels; the best-fit search for the title must not add to the
    // count.
    EXPECT_EQ(first, 2);

    Frame();
    Frame();
    EXPECT_EQ(Renders(), first) << "nothing changed";

    title->text = "The Harbour Ledger";
    Frame();
    EXPECT_EQ(Renders(), first + 1) << "one label changed";
    Frame();
    EXPECT_EQ(Renders(), first + 1);

    // Fading a label only changes how it is drawn; a new colour is a new texture.
    title->color.a = 90;
    Frame();
    EXPECT_EQ(Renders(), first + 1) << "alpha only";
    title->color = {224, 165, 38, 255};
    Frame();
    EXPECT_EQ(Renders(), first + 2) << "new colour";

    // A label that comes back within a few seconds is still cached.
    title->GetObject().SetActive(false);
    // Drawn with the label hidden, so that the cache goes through a frame that does not use its
    // text; without this frame the label would never have been away.
    Frame();
    title->GetObject().SetActive(true);
    Frame();
    EXPECT_EQ(Renders(), first + 2) << "shown again";
}

TEST_F(TextCaching, TextIsRenderedAgainForANewPixelSize) {
    Text(canvas_, "page", "Page 1 of 5", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {600, 80}),
         engine::Color::White());
    Frame();
    std::int64_t first = Renders();
    Resize(1080, 1920);
    Frame();
    EXPECT_EQ(Renders(), first + 1);
}

// A typewriter renders its whole text anew each frame; the old ones must not pile up.
TEST_F(TextCaching, ATypewriterKeepsTextMemoryWithinTheBudget) {
    Resize(1080, 1920);
    std::string story(600, 'x');
    for (std::size_t i = 5; i < story.size(); i += 6) story[i] = ' ';
    engine::Label* page =
        Text(canvas_, "text", "", RectTransform::Stretch(80, 300, 80, 300), engine::Color::Black());
    engine::Label* title = Text(canvas_, "title", "Page 1 of 5",
                                RectTransform::Box({0.5f, 1}, {0, -100}, {600, 100}), engine::Color::Black());
    std::int64_t before = 0;
    for (std::size_t shown = 1; shown <= 300; ++shown) {
        // Grows by two characters a frame, from 2 to all 600 at the last, so no two frames ask for
        // the same page text.
        page->text = story.substr(0, shown * 2);
        Frame();
        // Taken after the first frame, which already counts the first render of both labels. The
        // 299 frames left add one each for the page and none for the title.
        if (shown == 1) before = Renders();
        // The limit is the budget plus 8 MiB (8 << 20, or 8388608 bytes), checked after each frame
        // so that growth cleared later fails too.
        ASSERT_LE(backend_->Renderer().Text().CachedBytes(),
                  TextCache::kBudgetBytes + (std::size_t{8} << 20));
    }
    EXPECT_EQ(Renders(), before + 299);
    // The label drawn every frame survived the clear-outs.
    title->color.a = 254;
    Frame();
    EXPECT_EQ(Renders(), before + 299);
}

// Best fit takes the largest size whose wrapped text fits the box: one pixel more must not.
// Best fit from 8 to 80 px in a 400 x 200 px box.
engine::sdl::TextRequest BestFitIn400By200() {
    engine::sdl::TextRequest request;
    request.font = "NotoSans-Regular";
    request.bestFit = true;
    request.minPixels = 8;
    request.maxPixels = 80;
    request.boxWidth = 400;
    request.boxHeight = 200;
    return request;
}

// A story being typed keeps the size its whole text needs, so it never shrinks mid-sentence.
TEST_F(TextCaching, BestFitSizesForTheFitTextWhenOneIsGiven) {
    std::string story =
        "The Thornbury village fair was in full swing when the prize envelope for the best pie vanished from "
        "the judges' tent. The head judge saw it on the table at ten past two.";
    engine::sdl::TextRequest request = BestFitIn400By200();
    request.text = story;
    int whole = backend_->Renderer().Text().Get(request)->pixelSize;
    request.text = std::string_view(story).substr(0, 12);
    int begun = backend_->Renderer().Text().Get(request)->pixelSize;
    // The text stays at 12 characters and only the text to size for changes, so a size equal to
    // whole must come from fitText.
    request.fitText = story;
    int typed = backend_->Renderer().Text().Get(request)->pixelSize;
    EXPECT_GT(begun, whole) << "alone, a few letters fit larger";
    EXPECT_EQ(typed, whole);
}

// The pages of one case read at one size: the largest at which every page fits, whichever is shown.
TEST_F(TextCaching, SeveralFitTextsGetTheLargestSizeAtWhichEachFits) {
    const std::string shortPage = "At three it was gone.";
    const std::string longPage =
        "The silver cup, the basket of ribbons and the judges' notebooks were all still there. Detective "
        "Corvain asked the fair warden to tell nobody what was missing.";
    engine::sdl::TextRequest request = BestFitIn400By200();
    // Sets both fields of the shared request before each Get and returns the size by value, so no
    // image pointer is kept from one call to the next.
    auto size = [&](const std::string& text, const std::string& fit) {
        request.text = text;
        request.fitText = fit;
        return backend_->Renderer().Text().Get(request)->pixelSize;
    };
    int alone = size(shortPage, ""), longest = size(longPage, "");
    // If both pages had the same size alone, the checks below would hold whichever page the cache
    // had sized for.
    ASSERT_GT(alone, longest) << "the fixture needs pages that fit at different sizes";
    const std::string both = shortPage + engine::Label::kFitSeparator + longPage;
    EXPECT_EQ(size(shortPage, both), longest);
    EXPECT_EQ(size(longPage, both), longest);
    // The other order rules out a size taken from just the first or just the last page.
    const std::string reversed = longPage + engine::Label::kFitSeparator + shortPage;
    EXPECT_EQ(size(shortPage, reversed), longest);
}

// A Bangla text is fitted with its Latin words measured in the Latin face, as they are drawn.
TEST_F(TextCaching, BestFitIsTheLargestSizeThatFits) {
    struct Text {
        std::string text;
        const char* file;  // the face the text is drawn in
        const char* iso;
    };
    const Text texts[] = {
        {"The Thornbury village fair was in full swing when the prize envelope for the best pie vanished from "
         "the judges' tent.",
         "NotoSans-Regular.ttf", "Latn"},
        {"The Judges' Tent", "NotoSans-Regular.ttf", "Latn"},
        {"Next", "NotoSans-Regular.ttf", "Latn"},
        {"201 / 400", "NotoSans-Regular.ttf", "Latn"},
        {"মেলার দিন (Thornbury) বিচারকদের তাঁবু থেকে Prize Envelope হারিয়ে গেল।", "NotoSansBengali-Regular.ttf",
         "Beng"}};
    const std::string folder = engine::sdl::FontSet::kSystemFolder;
    struct Case {
        int boxWidth, boxHeight, minPixels, maxPixels;
    };
    for (const Text& t : texts) {
        const std::string& text = t.text;
        for (Case c : {Case{400, 200, 8, 80}, Case{800, 120, 8, 80}, Case{300, 600, 8, 40},
                       Case{120, 40, 14, 60}, Case{640, 110, 10, 84}, Case{250, 70, 10, 46}}) {
            SCOPED_TRACE(text + " in " + std::to_string(c.boxWidth) + "x" + std::to_string(c.boxHeight));
            engine::sdl::TextRequest request;
            request.text = text;
            // The Latin font is named even for the Bangla text, so the cache has to find the
            // Bengali face from the text itself.
            request.font = "NotoSans-Regular";
            request.bestFit = true;
            request.minPixels = c.minPixels;
            request.maxPixels = c.maxPixels;
            request.boxWidth = c.boxWidth;
            request.boxHeight = c.boxHeight;
            const engine::sdl::TextImage* image = backend_->Renderer().Text().Get(request);
            ASSERT_NE(image, nullptr);
            int size = image->pixelSize;
            ASSERT_GE(size, c.minPixels);
            ASSERT_LE(size, c.maxPixels);

            // Measures one size without the cache's search: opens the face at px, wraps the text
            // to the box width, and wants no broken word and a height within the box. The fonts
            // live for one call, and latin stays null for a Latin text.
            auto fits = [&](int px) {
                // Opened as the cache opens its fonts: unhinted, the Latin face beside another script.
                TTF_Font* f = TTF_OpenFont((folder + t.file).c_str(), px);
                TTF_SetFontHinting(f, TTF_HINTING_NONE);
                TTF_SetFontScriptName(f, t.iso);
                TTF_Font* latin = nullptr;
                if (std::string_view(t.iso) != "Latn") {
                    latin = TTF_OpenFont((folder + "NotoSans-Regular.ttf").c_str(), px);
                    TTF_SetFontHinting(latin, TTF_HINTING_NONE);
                }
                TextCache::Layout layout = TextCache::Wrap(f, text, c.boxWidth, latin);
                if (latin) TTF_CloseFont(latin);
                TTF_CloseFont(f);
                // A broken word counts as not fitting even when the lines are low enough, so
                // "Next" has to shrink until it stays whole.
                return !layout.brokeWord && layout.Height() <= c.boxHeight;
            };
            // At the minimum the text may still be too big, since no smaller size is allowed. With
            // limits of 14 to 60, a result of 14 skips this check, 60 skips the next one, and 30
            // is checked both ways: 30 must fit and 31 must not.
            if (size > c.minPixels) {
                EXPECT_TRUE(fits(size));
                EXPECT_LE(image->width, c.boxWidth);
                EXPECT_LE(image->height, c.boxHeight);
            }
            if (size < c.maxPixels) {
                EXPECT_FALSE(fits(size + 1));
            }
        }
    }
}

// Runs Wrap on a real font at 30 px, with box widths measured in that same font, so the expected
// lines need no fixed pixel widths.
class Wrapping : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        font_ = TTF_OpenFont(
            (std::string(engine::sdl::FontSet::kSystemFolder) + "NotoSans-Regular.ttf").c_str(), 30);
        ASSERT_NE(font_, nullptr) << TTF_GetError();
    }
    // GoogleTest calls this even when an ASSERT in SetUp has failed, hence the null check. The
    // font has to be closed before TTF_Quit shuts the library down.
    void TearDown() override {
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
    }
    int Width(const std::string& s) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(font_, s.c_str(), &w, &h);
        return w;
    }
    TTF_Font* font_ = nullptr;
};

TEST_F(Wrapping, BreaksAtSpacesAndNewlinesAndSplitsOnlyWordsWiderThanTheBox) {
    struct Case {
        std::string text;
        std::string fitWidthOf;  // the box is exactly as wide as this
        std::vector<std::string> lines;
        bool brokeWord;
    };
    // In the third row the box would hold both words, so the break can only come from the newline.
    // In the last, "Thornbury" is wider than the box and becomes "Thorn" and "bury", "fair" gets
    // its own line, and brokeWord is set.
    const Case cases[] = {
        {"one two three", "one two", {"one two", "three"}, false},
        {"one two three", "one two three", {"one two three"}, false},
        {"clue\nfound", "clue found", {"clue", "found"}, false},
        {"a\n\nb", "ab", {"a", "", "b"}, false},
        {"", "x", {""}, false},
        {"Thornbury fair", "Thorn", {"Thorn", "bury", "fair"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextCache::Layout layout = TextCache::Wrap(font_, c.text, Width(c.fitWidthOf));
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_EQ(layout.brokeWord, c.brokeWord);
        for (const std::string& line : layout.lines) EXPECT_LE(Width(line), Width(c.fitWidthOf));
    }
}

// A word far wider than the box is broken between characters into runs that each fill the line
// as far as they can; the words around it wrap as usual.
TEST_F(Wrapping, AVeryLongWordIsBrokenIntoFullLinesBetweenCharacters) {
    std::string word;
    // Makes 3000 characters, every seventh of them, from index 3 on, a two-byte é: a, b, c, é, e
    // and so on. A split counted in bytes could cut one in half.
    for (int i = 0; i < 3000; ++i)
        word += i % 7 == 3 ? "\xC3\xA9" : std::string(1, static_cast<char>('a' + i % 26));
    const int box = Width("Thornbury fair");
    struct Row {
        std::string before, after;
    };
    for (const Row& row : {Row{"", ""}, Row{"one two ", " three"}}) {
        SCOPED_TRACE(row.before);
        TextCache::Layout layout = TextCache::Wrap(font_, row.before + word + row.after, box);
        EXPECT_TRUE(layout.brokeWord);
        std::string joined;
        for (const std::string& line : layout.lines) {
            EXPECT_LE(Width(line), box) << line;
            joined += line;
        }
        // The spaces where lines break belong to no line, so the one that ends before and the one
        // that starts after are left out. The size test on after is needed because substr(1) on an
        // empty string throws.
        EXPECT_EQ(joined, row.before.substr(0, row.before.size() ? row.before.size() - 1 : 0) + word +
                              row.after.substr(row.after.size() ? 1 : 0))
            << "nothing lost, nothing split inside a character";
        // Every piece of the word but the last is as long as fits: one more character would not.
        std::size_t first = row.before.empty() ? 0 : 1;
        // Starts past the "one two" line when there is one, and stops one short of the end, as
        // each line is judged by the character that follows it.
        for (std::size_t i = first; i + 1 < layout.lines.size(); ++i) {
            const std::string& line = layout.lines[i];
            const std::string& next = layout.lines[i + 1];
            // Only between pieces of the word: the words after it may start a line of their own.
            if (next.empty() || next.find(' ') != std::string::npos ||
                row.after.find(next) != std::string::npos)
                continue;
            // Length in bytes of the next character. For é, 0xC3 & 0xE0 is 0xC0, which marks a
            // two-byte lead; for a, 0x61 & 0xE0 is 0x60, so 1. The word holds no longer forms.
            std::size_t length = (static_cast<unsigned char>(next[0]) & 0xE0) == 0xC0 ? 2 : 1;
            EXPECT_GT(Width(line + next.substr(0, length)), box) << line;
        }
    }
}

// French keeps « » and the marks ? ! : ; on the line of their word with a no-break space: a line
// never breaks there at any width its words fit (best fit takes no other), and the space is drawn
// as wide as an ordinary one.
TEST_F(Wrapping, ANoBreakSpaceKeepsItsNeighboursOnOneLineAndDrawsAsASpace) {
    const std::string nbsp = "\u00A0";
    const std::string text = "Le gardien a dit" + nbsp + ": «" + nbsp + "Qui est entré" + nbsp + "?" + nbsp +
                             "» Personne ne répond" + nbsp + "! Puis" + nbsp + "; rien.";
    int widths = 0;
    for (int box = 90; box <= 900; box += 7) {
        TextCache::Layout layout = TextCache::Wrap(font_, text, box);
        if (layout.brokeWord) continue;
        ++widths;
        std::string joined;
        for (const std::string& line : layout.lines) {
            for (const char* mark : {":", "?", "!", ";", "»", nbsp.c_str()})
                EXPECT_FALSE(line.starts_with(mark)) << box << " px: a line starts with " << mark;
            for (const char* mark : {"«", nbsp.c_str()})
                EXPECT_FALSE(line.ends_with(mark)) << box << " px: a line ends with " << mark;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text) << box << " px";
    }
    EXPECT_GT(widths, 90);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font_, 0xA0));
    EXPECT_EQ(Width("Qui" + nbsp + "?"), Width("Qui ?"));
}

TEST(FontScripts, TextInAnotherScriptPicksItsNotoFamilyAndDirection) {
    struct Case {
        const char* text;
        const char* iso;
        TTF_Direction direction;
    };
    // Digits do not decide the script: the third row begins with 201 and still counts as
    // Devanagari. The accent and the dash leave the second row Latin.
    const Case cases[] = {{"Detective Corvain", "Latn", TTF_DIRECTION_LTR},
                          {"Caf\xC3\xA9 \xE2\x80\x94 201", "Latn", TTF_DIRECTION_LTR},
                          {"201 \xE0\xA4\x9C\xE0\xA4\xBE\xE0\xA4\x81\xE0\xA4\x9A", "Deva", TTF_DIRECTION_LTR},
                          {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "Hebr", TTF_DIRECTION_RTL},
                          {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "Arab", TTF_DIRECTION_RTL}};
    for (const Case& c : cases) {
        engine::sdl::Script script = engine::sdl::FontSet::DetectScript(c.text);
        EXPECT_STREQ(script.iso, c.iso) << c.text;
        EXPECT_EQ(script.direction, c.direction) << c.text;
    }
    engine::sdl::FontSet fonts;
    // Asks for bold while naming a regular Latin file. The answer must be the Devanagari family's
    // own bold file, so no weight has to be faked. The index 2 relies on the order of the table
    // above.
    engine::sdl::FontFile hindi =
        fonts.Resolve("fonts/NotoSans-Regular.ttf", true, engine::sdl::FontSet::DetectScript(cases[2].text));
    EXPECT_EQ(hindi.path, std::string(engine::sdl::FontSet::kSystemFolder) + "NotoSansDevanagari-Bold.ttf");
    EXPECT_FALSE(hindi.synthBold);
}

}  // namespace
}  // namespace sdl_test
