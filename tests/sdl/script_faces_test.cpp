#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/legacy_devanagari.hpp"
#include "engine/sdl/font_set.hpp"
#include "engine/sdl/text_cache.hpp"
#include "localisation/unicode_to_krutidev.hpp"

namespace sdl_test {
namespace {

using engine::sdl::TextCache;
using engine::sdl::TextRequest;

// Text drawn on a software renderer, no window needed.
class ScriptFaces : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        cache_ = std::make_unique<TextCache>(renderer_);
    }
    void TearDown() override {
        cache_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
        TTF_Quit();
    }
    int DrawnWidth(const std::string& text, const char* font) {
        TextRequest r;
        r.text = text;
        r.font = font;
        r.pixelSize = 40;
        r.boxWidth = 4000;
        r.boxHeight = 400;
        r.color = {255, 255, 255, 255};
        const engine::sdl::TextImage* image = cache_->Get(r);
        return image ? image->width - TextCache::kInkMargin : -1;
    }
    static int ShapedWidth(const char* file, const char* iso, const std::string& text) {
        TTF_Font* font = TTF_OpenFont((std::string(engine::sdl::FontSet::kSystemFolder) + file).c_str(), 40);
        if (!font) return -1;
        TTF_SetFontHinting(font, TTF_HINTING_NONE);  // as the cache opens its fonts
        TTF_SetFontScriptName(font, iso);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        TTF_CloseFont(font);
        return w;
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextCache> cache_;
};

// The Hindi face draws converted text exactly as wide as the written text shaped by Noto; the
// converted text in the plain Devanagari face (its "f" and "Z" as letters) is not.
TEST_F(ScriptFaces, TheHindiFaceDrawsConvertedTextAsTheWrittenWords) {
    for (const char* written : {"अपनी भाषा चुनिए", "जासूस कॉर्वेन", "स्थिति", "कर्मों", "फिर कोशिश करें"}) {
        std::string converted = corvain::UnicodeToKrutidev::UnicodeToKrutiDev(written);
        ASSERT_NE(converted, written);
        int shaped = ShapedWidth("NotoSansDevanagari-Regular.ttf", "Deva", written);
        EXPECT_EQ(DrawnWidth(converted, engine::LegacyDevanagari::kFontName), shaped) << written;
        EXPECT_NE(DrawnWidth(converted, "NotoSansDevanagari-Regular"), shaped) << written;
    }
}

// No face has both Bengali and Latin letters: the Latin run takes the Latin face.
TEST_F(ScriptFaces, LatinWordsInABanglaTextTakeTheLatinFace) {
    int expected = ShapedWidth("NotoSans-Regular.ttf", "Latn", "Bangla(") +
                   ShapedWidth("NotoSansBengali-Regular.ttf", "Beng", "বাংলা)");
    EXPECT_EQ(DrawnWidth("Bangla(বাংলা)", "NotoSans-Regular"), expected);
    EXPECT_EQ(DrawnWidth("Bangla(বাংলা)", "NotoSansBengali-Regular"), expected);
}

// Whichever script's face a label still names, a text is drawn in the face of its own script:
// Noto's faces each hold one script's letters, so any other face would draw boxes.
TEST_F(ScriptFaces, EveryTextIsDrawnInItsOwnScriptsFaceWhateverFaceIsNamed) {
    struct Written {
        const char* text;
        const char* file;
        const char* iso;
    };
    const Written texts[] = {{"Case files", "NotoSans-Regular.ttf", "Latn"},
                             {"केस फ़ाइलें", "NotoSansDevanagari-Regular.ttf", "Deva"},
                             {"মামলার ফাইল", "NotoSansBengali-Regular.ttf", "Beng"}};
    for (const Written& w : texts) {
        const int own = ShapedWidth(w.file, w.iso, w.text);
        ASSERT_GT(own, 0) << w.text;
        for (const char* face : {"NotoSans-Regular", "NotoSansDevanagari-Regular", "NotoSansBengali-Regular",
                                 engine::LegacyDevanagari::kFontName})
            EXPECT_EQ(DrawnWidth(w.text, face), own) << w.text << " named in " << face;
    }
}

}  // namespace
}  // namespace sdl_test
