#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"
#include "engine/sdl/font_set.hpp"
#include "engine/ui.hpp"

namespace engine::sdl {

// A label's text as the renderer asks for it: sizes and box in output pixels.
struct TextRequest {
    std::string_view text;
    std::string_view fitText;  // best fit sizes for this text when set
    std::string_view font;
    bool bold = false;
    int pixelSize = 0;  // used without best fit
    bool bestFit = false;
    int minPixels = 0, maxPixels = 0;
    int boxWidth = 0, boxHeight = 0;
    Color color;  // alpha is applied when drawing, so fades never re-render
    TextAlign align = TextAlign::Center;
};

// Where lines sit across the box: 0 left, 1 centre, 2 right.
int TextColumn(TextAlign align);

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int pixelSize = 0;  // the size drawn, after best fit
};

// Laid-out and rendered label text. Textures are keyed by text, font, pixel size, colour,
// wrap width and alignment, and best-fit sizes by text, font, size range and box, so an
// unchanged frame renders no text at all. Entries unused for a few seconds are freed.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr for empty text or a font that cannot open.
    const TextImage* Get(const TextRequest& request);
    void EndFrame();

    // Text textures built so far: the figure tests and benchmarks watch.
    std::int64_t Renders() const { return renders_; }
    std::size_t CachedTextures() const { return textures_.size(); }
    std::size_t CachedBytes() const { return bytes_; }
    // Text textures kept beyond this lose the ones the frame did not draw, oldest first.
    static constexpr std::size_t kBudgetBytes = 32u << 20;

    struct Layout {
        std::vector<std::string> lines;
        int width = 0;
        int lineSkip = 0;
        bool brokeWord = false;  // a word wider than the box had to be split
        int Height() const { return static_cast<int>(lines.size()) * lineSkip; }
    };
    // Breaks at spaces and newlines so every line fits `boxWidth`. With `latin`, Latin words
    // in a text of another script are measured in that face.
    static Layout Wrap(TTF_Font* font, std::string_view text, int boxWidth, TTF_Font* latin = nullptr);

private:
    struct TextureEntry {
        std::string text, font;
        bool bold;
        int pixelSize;
        Color color;
        int wrapWidth;
        int column;
        TextImage image;
        std::int64_t lastUsed;
    };
    struct FitEntry {
        std::string text, font;
        bool bold;
        int minPixels, maxPixels, boxWidth, boxHeight;
        int pixelSize;
        std::int64_t lastUsed;
    };

    static std::uint64_t FitKey(const TextRequest& request);
    template <class FileFor>
    int FitSize(const TextRequest& request, const Script& script, FileFor&& fileFor);
    void Forget(std::unordered_map<std::uint64_t, TextureEntry>::iterator it);
    // The Latin face beside a text of another script; nullptr for Latin text.
    TTF_Font* LatinFace(const std::string& mainPath, const TextRequest& request, const Script& script,
                        int pixelSize);
    static SDL_Surface* RenderLine(const std::string& line, TTF_Font* font, TTF_Font* latin, SDL_Color fg);
    SDL_Texture* Render(const Layout& layout, TTF_Font* font, TTF_Font* latin, Color color, int column,
                        int& width, int& height);

    SDL_Renderer* renderer_;
    FontSet fonts_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    std::unordered_map<std::uint64_t, FitEntry> fits_;
    std::int64_t frame_ = 0;
    std::int64_t renders_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace engine::sdl
