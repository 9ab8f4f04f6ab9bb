#include "engine/sdl/text_cache.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/legacy_devanagari.hpp"
#include "engine/utf.hpp"

namespace engine::sdl {

namespace {

constexpr std::int64_t kKeepFrames = 180;  // three seconds unused at 60 fps

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    Hasher& Bytes(std::string_view s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return Int(static_cast<std::int64_t>(s.size()));
    }
    Hasher& Int(std::int64_t v) {
        for (int i = 0; i < 8; ++i) h = (h ^ static_cast<std::uint8_t>(v >> (8 * i))) * 1099511628211ull;
        return *this;
    }
};

int Width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// A text in another script may carry Latin words its script's face has no letters for
// ("Bangla(বাংলা)"): those runs are measured and drawn with the Latin face.
struct Run {
    std::string text;
    bool latin;
};

std::vector<Run> Runs(std::string_view line, bool split) {
    if (!split) return {{std::string(line), false}};
    std::vector<Run> runs;
    std::string pending;  // spaces and punctuation join the run they stand in
    for (std::size_t i = 0; i < line.size();) {
        std::size_t start = i;
        char32_t cp = Utf::NextCodePoint(line, i);
        bool letter = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x24F);
        bool other = cp >= 0x0370 && !(cp >= 0x2000 && cp <= 0x206F);
        std::string_view unit = line.substr(start, i - start);
        if (!letter && !other) {
            (runs.empty() ? pending : runs.back().text) += unit;
            continue;
        }
        if (runs.empty() || runs.back().latin != letter) runs.push_back({"", letter});
        if (!pending.empty()) runs.back().text.insert(0, std::exchange(pending, {}));
        runs.back().text += unit;
    }
    if (runs.empty()) return {{std::move(pending), false}};
    return runs;
}

int Width(TTF_Font* font, TTF_Font* latin, const std::string& text) {
    if (!latin) return Width(font, text);
    int w = 0;
    for (const Run& run : Runs(text, true)) w += Width(run.latin ? latin : font, run.text);
    return w;
}

std::size_t CodePointLength(std::string_view s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return std::min(n, s.size() - i);
}

}  // namespace

int TextColumn(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Left:
        case TextAlign::BottomLeft:
            return 0;
        case TextAlign::TopRight:
        case TextAlign::Right:
        case TextAlign::BottomRight:
            return 2;
        default:
            return 1;
    }
}

TextCache::~TextCache() {
    for (auto& [key, entry] : textures_)
        if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
}

TextCache::Layout TextCache::Wrap(TTF_Font* font, std::string_view text, int boxWidth, TTF_Font* latin) {
    Layout out;
    out.lineSkip = TTF_FontLineSkip(font);
    auto push = [&](std::string line) {
        out.width = std::max(out.width, Width(font, latin, line));
        out.lines.push_back(std::move(line));
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            std::size_t space = std::min(paragraph.find(' ', i), paragraph.size());
            std::string word(paragraph.substr(i, space - i));
            i = space + 1;
            std::string candidate = line.empty() ? word : line + " " + word;
            if (Width(font, latin, candidate) <= boxWidth) {
                line = std::move(candidate);
                continue;
            }
            if (!line.empty()) push(std::move(line));
            line.clear();
            // A word wider than the box is split between code points.
            while (Width(font, latin, word) > boxWidth) {
                out.brokeWord = true;
                std::size_t cut = 0;
                while (cut < word.size()) {
                    std::size_t next = cut + CodePointLength(word, cut);
                    if (cut > 0 && Width(font, latin, word.substr(0, next)) > boxWidth) break;
                    cut = next;
                }
                if (cut >= word.size()) break;
                push(word.substr(0, cut));
                word.erase(0, cut);
            }
            line = std::move(word);
        }
        push(std::move(line));
        start = end + 1;
    }
    return out;
}

std::uint64_t TextCache::FitKey(const TextRequest& r) {
    return Hasher{}
        .Bytes(r.fitText.empty() ? r.text : r.fitText)
        .Bytes(r.font)
        .Int(r.bold)
        .Int(r.minPixels)
        .Int(r.maxPixels)
        .Int(r.boxWidth)
        .Int(r.boxHeight)
        .h;
}

template <class FileFor>
int TextCache::FitSize(const TextRequest& r, const Script& script, FileFor&& fileFor) {
    std::uint64_t key = FitKey(r);
    std::string_view sized = r.fitText.empty() ? r.text : r.fitText;
    if (auto it = fits_.find(key); it != fits_.end()) {
        FitEntry& e = it->second;
        if (e.text == sized && e.font == r.font && e.bold == r.bold && e.minPixels == r.minPixels &&
            e.maxPixels == r.maxPixels && e.boxWidth == r.boxWidth && e.boxHeight == r.boxHeight) {
            e.lastUsed = frame_;
            return e.pixelSize;
        }
    }
    // The largest size whose wrapped text fits the box without splitting a word.
    const FontFile& file = fileFor();
    int lo = std::max(1, r.minPixels), hi = std::max(lo, r.maxPixels), best = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        TTF_Font* font = fonts_.Get(file.path, mid, file.synthBold, script);
        if (!font) break;
        bool fits = true;
        for (std::size_t from = 0; fits && from <= sized.size();) {
            std::size_t to = std::min(sized.find(Label::kFitSeparator, from), sized.size());
            Layout layout = Wrap(font, sized.substr(from, to - from), r.boxWidth, LatinFace(file.path, r, script, mid));
            fits = !layout.brokeWord && layout.Height() <= r.boxHeight;
            from = to + 1;
        }
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fits_[key] = {std::string(sized), std::string(r.font), r.bold, r.minPixels, r.maxPixels,
                  r.boxWidth,         r.boxHeight,         best,   frame_};
    return best;
}

const TextImage* TextCache::Get(const TextRequest& request) {
    if (request.text.empty() || request.boxWidth <= 0) return nullptr;
    // Text for the legacy-order Hindi face is shaped in logical order, like any Devanagari.
    TextRequest r = request;
    std::string logicalText, logicalFit;
    if (LegacyDevanagari::IsFace(r.font)) {
        logicalText = LegacyDevanagari::ToLogical(r.text);
        logicalFit = LegacyDevanagari::ToLogical(r.fitText);
        r.text = logicalText;
        r.fitText = logicalFit;
    }
    Script script = FontSet::DetectScript(r.text);
    // Only a cache miss needs to know which file the font is.
    std::optional<FontFile> file;
    auto fileFor = [&]() -> const FontFile& {
        if (!file) file = fonts_.Resolve(std::string(r.font), r.bold, script);
        return *file;
    };

    int pixelSize = r.bestFit ? FitSize(r, script, fileFor) : r.pixelSize;
    if (pixelSize <= 0) return nullptr;

    int column = TextColumn(r.align);
    Color rgb{r.color.r, r.color.g, r.color.b, 255};
    std::uint64_t key = Hasher{}
                            .Bytes(r.text)
                            .Bytes(r.font)
                            .Int(r.bold)
                            .Int(pixelSize)
                            .Int((rgb.r << 16) | (rgb.g << 8) | rgb.b)
                            .Int(r.boxWidth)
                            .Int(column)
                            .h;
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        TextureEntry& e = it->second;
        if (e.text == r.text && e.font == r.font && e.bold == r.bold && e.pixelSize == pixelSize &&
            e.color == rgb && e.wrapWidth == r.boxWidth && e.column == column) {
            e.lastUsed = frame_;
            return e.image.texture ? &e.image : nullptr;
        }
        Forget(it);
    }

    const FontFile& f = fileFor();
    TTF_Font* font = fonts_.Get(f.path, pixelSize, f.synthBold, script);
    if (!font) return nullptr;
    TTF_Font* latin = LatinFace(f.path, r, script, pixelSize);
    Layout layout = Wrap(font, r.text, r.boxWidth, latin);
    TextImage image;
    image.pixelSize = pixelSize;
    image.texture = Render(layout, font, latin, rgb, column, image.width, image.height);
    ++renders_;
    bytes_ += static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    auto& entry = textures_[key];
    entry = {
        std::string(r.text), std::string(r.font), r.bold, pixelSize, rgb, r.boxWidth, column, image, frame_};
    return entry.image.texture ? &entry.image : nullptr;
}

TTF_Font* TextCache::LatinFace(const std::string& mainPath, const TextRequest& r, const Script& script,
                               int pixelSize) {
    if (std::string_view(script.iso) == "Latn") return nullptr;
    FontFile file = fonts_.Resolve(r.bold ? "NotoSans-Bold" : "NotoSans-Regular", false, Script{});
    // The same file would be the same shared font: asking for it again would reset its shaping.
    if (file.path == mainPath) return nullptr;
    return fonts_.Get(file.path, pixelSize, file.synthBold, Script{});
}

// One line, its runs side by side on one baseline.
SDL_Surface* TextCache::RenderLine(const std::string& line, TTF_Font* font, TTF_Font* latin, SDL_Color fg) {
    if (!latin) return TTF_RenderUTF8_Blended(font, line.c_str(), fg);
    std::vector<std::pair<SDL_Surface*, TTF_Font*>> parts;
    int width = 0, ascent = 0, below = 0;
    for (const Run& run : Runs(line, true)) {
        TTF_Font* face = run.latin ? latin : font;
        if (SDL_Surface* part = TTF_RenderUTF8_Blended(face, run.text.c_str(), fg)) {
            parts.emplace_back(part, face);
            width += part->w;
            ascent = std::max(ascent, TTF_FontAscent(face));
            below = std::max(below, part->h - TTF_FontAscent(face));
        }
    }
    SDL_Surface* out =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, ascent + below, 32, SDL_PIXELFORMAT_ARGB8888)
                  : nullptr;
    if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, fg.r, fg.g, fg.b, 0));
    int x = 0;
    for (auto [part, face] : parts) {
        if (out) {
            SDL_Rect at{x, ascent - TTF_FontAscent(face), part->w, part->h};
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(part, nullptr, out, &at);
        }
        x += part->w;
        SDL_FreeSurface(part);
    }
    return out;
}

SDL_Texture* TextCache::Render(const Layout& layout, TTF_Font* font, TTF_Font* latin, Color color, int column,
                               int& width, int& height) {
    width = layout.width;
    height = layout.Height();
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) return nullptr;
    // Transparent pixels of the text colour, so blending the lines in leaves no dark fringe.
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, color.r, color.g, color.b, 0));
    SDL_Color fg{color.r, color.g, color.b, 255};
    int y = 0;
    for (const std::string& line : layout.lines) {
        if (!line.empty()) {
            if (SDL_Surface* run = RenderLine(line, font, latin, fg)) {
                SDL_Rect at{column == 0   ? 0
                            : column == 1 ? (width - run->w) / 2
                                          : width - run->w,
                            y, run->w, run->h};
                SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(run, nullptr, sheet, &at);
                SDL_FreeSurface(run);
            }
        }
        y += layout.lineSkip;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sheet);
    SDL_FreeSurface(sheet);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void TextCache::Forget(std::unordered_map<std::uint64_t, TextureEntry>::iterator it) {
    const TextImage& image = it->second.image;
    bytes_ -= static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.texture) SDL_DestroyTexture(image.texture);
    textures_.erase(it);
}

void TextCache::EndFrame() {
    // A typewriter makes a new texture of its whole text every frame: past the budget, what
    // this frame did not draw goes, oldest first.
    if (bytes_ > kBudgetBytes) {
        std::vector<std::pair<std::int64_t, std::uint64_t>> unused;
        for (auto& [key, entry] : textures_)
            if (entry.lastUsed < frame_) unused.emplace_back(entry.lastUsed, key);
        std::sort(unused.begin(), unused.end());
        for (auto& [lastUsed, key] : unused) {
            if (bytes_ <= kBudgetBytes) break;
            Forget(textures_.find(key));
        }
    }
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto next = std::next(it);
        if (frame_ - it->second.lastUsed > kKeepFrames) Forget(it);
        it = next;
    }
    std::erase_if(fits_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace engine::sdl
