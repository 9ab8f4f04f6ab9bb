#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
    // The label asking: it keeps one texture, updated as its text changes. Without one,
    // textures are shared by everything that shows the same text.
    const void* owner = nullptr;
};

// Where lines sit across the box: 0 left, 1 centre, 2 right.
int TextColumn(TextAlign align);

struct TextImage {
    SDL_Texture* texture = nullptr;
    int x = 0;                  // where the columns holding ink start in the texture
    int width = 0, height = 0;  // the part of the texture that holds the text, from row 0
    int pixelSize = 0;          // the size drawn, after best fit
};

// Laid-out and rendered label text. A label keeps one texture: when its text changes (a
// typewriter adds a letter) only the lines that changed are drawn into it again. Widths of
// words are measured once per font and size, and best fit searches on widths measured at one
// size and scaled, then confirms its answer at the real sizes. Entries unused for a few seconds
// are freed.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr for empty text or a font that cannot open.
    const TextImage* Get(const TextRequest& request);
    // Renders the text of a label not shown yet; it stays until its screen goes or the budget
    // needs the room, however long it waits to be shown.
    void Prerender(const TextRequest& request);
    // Works out a best-fit size ahead of drawing (the fit text, else the text), so the frame
    // that first shows the label only renders it.
    void Prefit(const TextRequest& request);
    // Does at most one best-fit search of the several Prefit may need (one per text that shares
    // the size), so the work can be spread over frames. True once nothing is left to search.
    bool FitStep(const TextRequest& request);
    void EndFrame();

    // Text drawn into textures so far (whole or in part): the figure tests and benchmarks watch.
    std::int64_t Renders() const { return renders_; }
    std::int64_t FitSearches() const { return fitSearches_; }  // best-fit sizes worked out
    std::size_t CachedTextures() const { return textures_.size(); }
    std::size_t CachedBytes() const { return bytes_; }
    // Moves into `into` every part of a texture whose pixels changed since the last call.
    void TakeChanges(std::vector<std::pair<SDL_Texture*, SDL_Rect>>& into);
    // Text textures kept beyond this lose the ones the frame did not draw, oldest first.
    static constexpr std::size_t kBudgetBytes = 8u << 20;
    // Frees what the frame now ending did not draw: a new screen leaves nothing of the old.
    void DropUnused();

    struct Layout {
        std::vector<std::string> lines;
        int width = 0;  // no line that fits the box is wider; exact for lines that do not
        int lineSkip = 0;
        bool brokeWord = false;  // a word wider than the box had to be split
        int Height() const { return static_cast<int>(lines.size()) * lineSkip; }
    };
    // Breaks at spaces and newlines so every line fits `boxWidth`; a word wider than the box is
    // split between code points, in time linear in its length. With `latin`, the Latin runs of
    // a text in another script are measured in that face.
    static Layout Wrap(TTF_Font* font, std::string_view text, int boxWidth, TTF_Font* latin = nullptr);

    // Measured word widths per open font, kept until there are this many.
    static constexpr std::size_t kMaxMeasuredWords = 2048;
    static constexpr std::size_t kMaxFits = 1024;
    // Columns an image keeps beyond its widest line, for antialiased edges past the advance.
    static constexpr int kInkMargin = 2;

private:
    struct TextureEntry {
        std::string text, font;
        bool bold = false;
        int pixelSize = 0;
        Color color;
        int wrapWidth = 0;
        int column = 0;
        std::vector<std::string> lines;
        std::vector<int> ink;  // rendered width of each line
        int lineSkip = 0;
        int textureWidth = 0, textureHeight = 0;
        int reserveHeight = 0;
        TextImage image;
        std::int64_t lastUsed = 0;
        bool ahead = false;  // rendered before it was shown, not drawn since
    };
    struct FitEntry {
        std::string text, font;
        bool bold;
        int minPixels, maxPixels, boxWidth, boxHeight;
        int pixelSize;
        std::int64_t lastUsed;
    };
    using WordWidths = std::unordered_map<std::string, int>;

    // The entry for the request, rendered (again) when what it shows differs; nullptr for empty
    // text or a font that cannot open.
    TextureEntry* Lookup(const TextRequest& request);
    static std::uint64_t FitKey(const TextRequest& request);
    // The size worked out before for exactly this request, if any.
    FitEntry* KnownFit(std::uint64_t key, const TextRequest& request);
    template <class FileFor>
    int FitSize(const TextRequest& request, const Script& script, FileFor&& fileFor);
    Layout WrapMeasured(TTF_Font* font, TTF_Font* latin, std::string_view text, int boxWidth);
    // The Latin face beside a text of another script; nullptr for Latin text.
    TTF_Font* LatinFace(const std::string& mainPath, bool bold, const Script& script, int pixelSize);
    // The request with its text in logical order: it differs for the legacy-order Hindi face,
    // whose text is kept in `text` and `fitText`.
    static TextRequest InLogicalOrder(const TextRequest& request, std::string& text, std::string& fitText);
    void Forget(std::unordered_map<std::uint64_t, TextureEntry>::iterator it);
    // Draws the lines of `layout` that differ from what the entry's texture shows.
    void Draw(TextureEntry& entry, const Layout& layout, TTF_Font* font, TTF_Font* latin, bool reuseTexture);

    SDL_Renderer* renderer_;
    FontSet fonts_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    std::unordered_map<std::uint64_t, FitEntry> fits_;
    std::unordered_map<TTF_Font*, WordWidths> words_;
    std::int64_t frame_ = 0;
    std::int64_t renders_ = 0;
    std::int64_t fitSearches_ = 0;
    std::size_t bytes_ = 0;
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> changes_;
};

}  // namespace engine::sdl
