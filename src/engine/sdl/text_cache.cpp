#include "engine/sdl/text_cache.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/legacy_devanagari.hpp"
#include "engine/utf.hpp"

namespace engine::sdl {

namespace {

constexpr std::int64_t kKeepFrames = 180;  // three seconds unused at 60 fps
constexpr std::size_t kLongestMeasuredWord = 64;
constexpr int kReferencePixels = 64;  // the size best fit measures words at
// Unhinted widths scaled by a size step are off by rounding only: a few pixels on a line.
constexpr int kScaleTolerance = 4;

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

std::size_t CodePointLength(std::string_view s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return std::min(n, s.size() - i);
}

// No installed face has both Bengali or Devanagari and Latin letters ("Bangla(বাংলা)"), so a
// text in another script is cut into runs of Latin and of its own letters, each drawn in its
// face. Spaces, digits and punctuation join the run they stand in (at the start, the first).
template <class Fn>
void ForEachRun(std::string_view text, Fn&& fn) {
    std::size_t start = 0;
    int kind = -1;  // of the run being collected: 1 Latin, 0 other letters, -1 no letter yet
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t cp = Utf::NextCodePoint(text, i);
        const bool latin =
            (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x24F);
        const bool other = cp >= 0x0370 && !(cp >= 0x2000 && cp <= 0x206F);
        if (!latin && !other) continue;
        if (kind >= 0 && kind != latin) {
            fn(text.substr(start, at - start), kind == 1);
            start = at;
        }
        kind = latin;
    }
    fn(text.substr(start), kind == 1);
}

// Widths of runs of text in one font. A line's width is estimated from its words' widths,
// which are measured once; only a line that comes close to the edge is measured whole, and the
// margin grows with every word added since the last whole measurement (kerning and bearings).
// With a Latin face beside a text of another script, its Latin runs are measured in that face,
// their word widths kept with that face's.
class Measure {
public:
    using Words = std::unordered_map<std::string, int>;
    Measure(TTF_Font* font, Words* words, TTF_Font* latin = nullptr, Words* latinWords = nullptr)
        : font_(font),
          words_(words),
          latin_(latin),
          latinWords_(latinWords),
          slack_(std::max(2, TTF_FontHeight(font) / 4)),
          lineSkip_(TTF_FontLineSkip(font)) {}

    // Widths at `scale` times this font's size, for a font of that size whose line skip is
    // `lineSkip`; a decision that comes within `tolerance` of the edge marks the result unsure.
    void ScaleTo(double scale, int tolerance, int lineSkip) {
        scale_ = scale;
        tolerance_ = tolerance;
        slack_ = std::max(2, static_cast<int>(TTF_FontHeight(font_) * scale / 4));
        lineSkip_ = lineSkip;
    }
    int Exact(std::string_view text) {
        if (!latin_) return Scaled(Raw(font_, text));
        int w = 0;
        ForEachRun(text, [&](std::string_view run, bool latin) { w += Raw(latin ? latin_ : font_, run); });
        return Scaled(w);
    }
    int Word(std::string_view word) {
        if (!latin_) return Scaled(Cached(font_, words_, word));
        int w = 0;
        ForEachRun(word, [&](std::string_view run, bool latin) {
            w += latin ? Cached(latin_, latinWords_, run) : Cached(font_, words_, run);
        });
        return Scaled(w);
    }
    int Space() {
        if (space_ >= 0) return Scaled(space_);
        // Words never hold a space, so the key is free for the width of one.
        if (words_)
            if (auto it = words_->find(" "); it != words_->end()) return Scaled(space_ = it->second);
        space_ = Raw(font_, "a a") - Raw(font_, "aa");
        if (words_) words_->emplace(" ", space_);
        return Scaled(space_);
    }
    int Slack(int joins) const { return slack_ * (joins + 1) + tolerance_; }
    void Near(int width, int edge) {
        if (tolerance_ > 0 && std::abs(width - edge) <= tolerance_) unsure_ = true;
    }
    bool Unsure() const { return unsure_; }
    int LineSkip() const { return lineSkip_; }
    TTF_Font* Font() const { return font_; }

private:
    static int Raw(TTF_Font* face, std::string_view text) {
        int w = 0, h = 0;
        if (text.empty() || TTF_SizeUTF8(face, std::string(text).c_str(), &w, &h) != 0) return 0;
        return w;
    }
    // Unscaled, kept in `words` unless it is too long to be met again.
    static int Cached(TTF_Font* face, Words* words, std::string_view word) {
        if (!words || word.size() > kLongestMeasuredWord) return Raw(face, word);
        std::string key(word);
        if (auto it = words->find(key); it != words->end()) return it->second;
        if (words->size() >= TextCache::kMaxMeasuredWords) words->clear();
        int w = Raw(face, word);
        words->emplace(std::move(key), w);
        return w;
    }
    int Scaled(int width) const {
        return scale_ == 1.0 ? width : static_cast<int>(std::lround(width * scale_));
    }

    TTF_Font* font_;
    Words* words_;
    TTF_Font* latin_;
    Words* latinWords_;
    int slack_;
    int lineSkip_;
    int space_ = -1;
    double scale_ = 1.0;
    int tolerance_ = 0;
    bool unsure_ = false;
};

// The longest run of `word` from code point `first` that fits `box` (at least one code point),
// found by galloping from `guess` and then halving, so a long word costs O(n log box).
std::size_t FittingRun(Measure& m, std::string_view word, const std::vector<std::size_t>& starts,
                       std::size_t first, std::size_t guess, int box, int& width) {
    const std::size_t count = starts.size() - 1;  // code points; starts has one past the end
    auto widthOf = [&](std::size_t n) {
        return m.Exact(word.substr(starts[first], starts[first + n] - starts[first]));
    };
    const std::size_t most = count - first;
    std::size_t fit = 1;
    width = widthOf(1);
    if (most == 1) return 1;
    // Gallop up from the guess until a run is too wide, then halve between the two.
    std::size_t n = std::clamp<std::size_t>(guess, 2, most), over = 0;
    while (true) {
        int w = widthOf(n);
        if (w > box) {
            over = n;
            break;
        }
        fit = n;
        width = w;
        if (n == most) return fit;
        n = std::min(most, n * 2);
    }
    while (over - fit > 1) {
        std::size_t mid = fit + (over - fit) / 2;
        int w = widthOf(mid);
        if (w <= box) {
            fit = mid;
            width = w;
        } else {
            over = mid;
        }
    }
    return fit;
}

TextCache::Layout WrapWith(Measure& m, std::string_view text, int boxWidth) {
    TextCache::Layout out;
    out.lineSkip = m.LineSkip();
    auto push = [&](std::string line, int width) {
        out.width = std::max(out.width, width);
        out.lines.push_back(std::move(line));
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        int lineWidth = 0, joins = 0;  // joins: words added since lineWidth was measured whole
        std::size_t i = 0;
        while (i < paragraph.size()) {
            std::size_t space = std::min(paragraph.find(' ', i), paragraph.size());
            std::string_view word = paragraph.substr(i, space - i);
            i = space + 1;
            int wordWidth = m.Word(word);
            if (!line.empty()) {
                int estimate = lineWidth + m.Space() + wordWidth;
                int slack = m.Slack(joins);
                std::optional<int> fits;
                if (estimate + slack <= boxWidth) {
                    fits = estimate;
                    ++joins;
                } else if (estimate - slack <= boxWidth) {
                    std::string candidate = line + " " + std::string(word);
                    int exact = m.Exact(candidate);
                    m.Near(exact, boxWidth);
                    if (exact <= boxWidth) fits = exact;
                    joins = 0;
                }
                if (fits) {
                    line += ' ';
                    line += word;
                    lineWidth = *fits;
                    continue;
                }
                push(std::move(line), lineWidth);
                line.clear();
            }
            joins = 0;
            m.Near(wordWidth, boxWidth);
            if (wordWidth <= boxWidth || word.empty()) {
                line = std::string(word);
                lineWidth = wordWidth;
                continue;
            }
            // A word wider than the box is split between code points.
            out.brokeWord = true;
            std::vector<std::size_t> starts;
            starts.reserve(word.size() + 1);
            for (std::size_t k = 0; k < word.size(); k += CodePointLength(word, k)) starts.push_back(k);
            starts.push_back(word.size());
            std::size_t first = 0, guess = 8;
            while (first < starts.size() - 1) {
                int width = 0;
                std::size_t run = FittingRun(m, word, starts, first, guess, boxWidth, width);
                std::string piece(word.substr(starts[first], starts[first + run] - starts[first]));
                first += run;
                guess = run;
                if (first == starts.size() - 1) {
                    line = std::move(piece);  // the rest fits and may take more words
                    lineWidth = width;
                } else {
                    push(std::move(piece), width);
                }
            }
        }
        push(std::move(line), lineWidth);
        start = end + 1;
    }
    return out;
}

// Whether the words fit the box at `scale` times the size they were measured at, from numbers
// only: the best-fit search runs on this. `sure` when no decision came within the error of the
// scaled widths and of the wrapper's own margins, so the real layout at that size decides alike.
struct MeasuredText {
    std::vector<std::vector<int>> paragraphs;  // word widths
    int space = 0;
    int lineSkip = 0;
    int fontHeight = 0;
};

struct Estimate {
    bool fits = false;
    bool sure = false;
};

Estimate Estimated(const MeasuredText& t, double scale, int boxWidth, int boxHeight) {
    Estimate out{true, true};
    int lines = 0;
    const double space = t.space * scale;
    const double slack = std::max(2.0, t.fontHeight * scale / 4);  // the wrapper's margin per word
    auto near = [&](double value, double limit, double tolerance) {
        return std::abs(value - limit) <= tolerance;
    };
    for (const auto& words : t.paragraphs) {
        double line = -1;
        int joins = 0;
        for (int w : words) {
            const double width = w * scale;
            const double error = 3 + width / 64;
            if (near(width, boxWidth, error)) out.sure = false;
            if (width > boxWidth) return {false, out.sure};
            if (line >= 0) {
                const double joined = line + space + width;
                if (near(joined, boxWidth, slack * (joins + 1) + error)) out.sure = false;
                if (joined <= boxWidth) {
                    line = joined;
                    ++joins;
                    continue;
                }
                ++lines;
            }
            line = width;
            joins = 0;
        }
        ++lines;
    }
    const double height = lines * t.lineSkip * scale;
    if (near(height, boxHeight, lines + 1.0)) out.sure = false;
    out.fits = height <= boxHeight;
    return out;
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
    Measure m(font, nullptr, latin);
    return WrapWith(m, text, boxWidth);
}

TextCache::Layout TextCache::WrapMeasured(TTF_Font* font, TTF_Font* latin, std::string_view text,
                                          int boxWidth) {
    Measure m(font, &words_[font], latin, latin ? &words_[latin] : nullptr);
    return WrapWith(m, text, boxWidth);
}

TTF_Font* TextCache::LatinFace(const std::string& mainPath, bool bold, const Script& script, int pixelSize) {
    if (std::string_view(script.iso) == "Latn") return nullptr;
    FontFile file = fonts_.Resolve(bold ? "NotoSans-Bold" : "NotoSans-Regular", false, Script{});
    // The same file would be the same shared font: asking for it again would reset its shaping.
    if (file.path == mainPath) return nullptr;
    return fonts_.Get(file.path, pixelSize, file.synthBold, Script{});
}

TextRequest TextCache::InLogicalOrder(const TextRequest& r, std::string& text, std::string& fitText) {
    if (!LegacyDevanagari::IsFace(r.font)) return r;
    // Text for the legacy-order Hindi face is shaped in logical order, like any Devanagari.
    TextRequest out = r;
    text = LegacyDevanagari::ToLogical(r.text);
    fitText = LegacyDevanagari::ToLogical(r.fitText);
    out.text = text;
    out.fitText = fitText;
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

TextCache::FitEntry* TextCache::KnownFit(std::uint64_t key, const TextRequest& r) {
    auto it = fits_.find(key);
    if (it == fits_.end()) return nullptr;
    const FitEntry& e = it->second;
    const std::string_view sized = r.fitText.empty() ? r.text : r.fitText;
    const bool same = e.text == sized && e.font == r.font && e.bold == r.bold && e.minPixels == r.minPixels &&
                      e.maxPixels == r.maxPixels && e.boxWidth == r.boxWidth && e.boxHeight == r.boxHeight;
    return same ? &it->second : nullptr;
}

namespace {

// Calls `each` with the request for every non-empty text of a fit text that joins several
// sharing one size, in order, until it returns false.
template <class Each>
void ForEachSharedPart(const TextRequest& r, std::string_view sized, Each&& each) {
    TextRequest part = r;
    for (std::size_t from = 0; from <= sized.size();) {
        const std::size_t to = std::min(sized.find(Label::kFitSeparator, from), sized.size());
        part.fitText = sized.substr(from, to - from);
        from = to + 1;
        if (!part.fitText.empty() && !each(part)) return;
    }
}

}  // namespace

template <class FileFor>
int TextCache::FitSize(const TextRequest& r, const Script& script, FileFor&& fileFor) {
    std::string_view sized = r.fitText.empty() ? r.text : r.fitText;
    // Several texts that must share one size (the pages of a case): the largest each fits at.
    if (sized.find(Label::kFitSeparator) != std::string_view::npos) {
        int best = std::max(r.maxPixels, r.minPixels);
        ForEachSharedPart(r, sized, [&](const TextRequest& part) {
            best = std::min(best, FitSize(part, script, fileFor));
            return true;
        });
        return best;
    }
    const std::uint64_t key = FitKey(r);
    if (FitEntry* known = KnownFit(key, r)) {
        known->lastUsed = frame_;
        return known->pixelSize;
    }
    // The largest size whose wrapped text fits the box without splitting a word.
    ++fitSearches_;
    const FontFile& file = fileFor();
    const int lo = std::max(1, r.minPixels), hi = std::max(lo, r.maxPixels);
    auto fits = [&](int size) {
        TTF_Font* font = fonts_.Get(file.path, size, file.synthBold, script);
        if (!font) return false;
        Layout layout = WrapMeasured(font, LatinFace(file.path, r.bold, script, size), sized, r.boxWidth);
        return !layout.brokeWord && layout.Height() <= r.boxHeight;
    };
    auto scaledFits = [&](int from, int size, bool& sure) {
        TTF_Font* font = fonts_.Get(file.path, from, file.synthBold, script);
        TTF_Font* target = fonts_.Get(file.path, size, file.synthBold, script);
        if (!font || !target) return sure = false;
        TTF_Font* latin = LatinFace(file.path, r.bold, script, from);
        Measure m(font, &words_[font], latin, latin ? &words_[latin] : nullptr);
        m.ScaleTo(static_cast<double>(size) / from, kScaleTolerance, TTF_FontLineSkip(target));
        Layout layout = WrapWith(m, sized, r.boxWidth);
        const bool fitting = !layout.brokeWord && layout.Height() <= r.boxHeight;
        sure = !m.Unsure() && std::abs(layout.Height() - r.boxHeight) > 0;
        return fitting;
    };
    int best = lo;
    if (TTF_Font* reference = fonts_.Get(file.path, kReferencePixels, file.synthBold, script)) {
        // Search on widths measured at one size for every label and scaled, then confirm at
        // the real sizes.
        TTF_Font* latin = LatinFace(file.path, r.bold, script, kReferencePixels);
        Measure m(reference, &words_[reference], latin, latin ? &words_[latin] : nullptr);
        MeasuredText measured{{}, m.Space(), TTF_FontLineSkip(reference), TTF_FontHeight(reference)};
        std::size_t start = 0;
        while (start <= sized.size()) {
            std::size_t end = std::min(sized.find('\n', start), sized.size());
            auto& words = measured.paragraphs.emplace_back();
            for (std::size_t i = start; i < end;) {
                std::size_t space = std::min(sized.find(' ', i), end);
                words.push_back(m.Word(sized.substr(i, space - i)));
                i = space + 1;
            }
            start = end + 1;
        }
        int a = lo, b = hi, guess = lo;
        while (a <= b) {
            int mid = (a + b) / 2;
            if (Estimated(measured, static_cast<double>(mid) / kReferencePixels, r.boxWidth, r.boxHeight)
                    .fits) {
                guess = mid;
                a = mid + 1;
            } else {
                b = mid - 1;
            }
        }
        best = guess;
        auto estimate = [&](int size) {
            return Estimated(measured, static_cast<double>(size) / kReferencePixels, r.boxWidth, r.boxHeight);
        };
        const Estimate at = estimate(best), above = best < hi ? estimate(best + 1) : Estimate{false, true};
        if (at.fits && at.sure && above.sure && !above.fits) {
            // Clear on both sides: no size needs measuring for real.
        } else if (fits(best)) {
            // One size up, judged from the widths just measured scaled up a step, and measured
            // for real only when that comes close to an edge.
            while (best < hi) {
                bool sure = false;
                bool up = scaledFits(best, best + 1, sure);
                if (!sure) up = fits(best + 1);
                if (!up) break;
                ++best;
            }
        } else {
            while (best > lo)
                if (fits(--best)) break;
        }
    }
    // Sizes stay until their screen goes (worked out ahead, they may wait a while to be drawn).
    if (fits_.size() >= kMaxFits) fits_.clear();
    fits_[key] = {std::string(sized), std::string(r.font), r.bold, r.minPixels, r.maxPixels,
                  r.boxWidth,         r.boxHeight,         best,   frame_};
    return best;
}

void TextCache::Prefit(const TextRequest& request) {
    while (!FitStep(request)) {
    }
}

bool TextCache::FitStep(const TextRequest& request) {
    std::string logicalText, logicalFit;
    const TextRequest r = InLogicalOrder(request, logicalText, logicalFit);
    std::string_view sized = r.fitText.empty() ? r.text : r.fitText;
    if (!r.bestFit || sized.empty() || r.boxWidth <= 0) return true;
    // Of texts that share one size, the first one not worked out yet.
    std::optional<TextRequest> part;
    ForEachSharedPart(r, sized, [&](const TextRequest& p) {
        if (!KnownFit(FitKey(p), p)) part = p;
        return !part;
    });
    if (!part) return true;
    Script script = FontSet::DetectScript(sized);
    std::optional<FontFile> file;
    FitSize(*part, script, [&]() -> const FontFile& {
        if (!file) file = fonts_.Resolve(std::string(r.font), r.bold, script);
        return *file;
    });
    return false;
}

const TextImage* TextCache::Get(const TextRequest& request) {
    TextureEntry* entry = Lookup(request);
    if (!entry) return nullptr;
    entry->ahead = false;
    return entry->image.texture ? &entry->image : nullptr;
}

void TextCache::Prerender(const TextRequest& request) {
    if (TextureEntry* entry = Lookup(request)) entry->ahead = true;
}

TextCache::TextureEntry* TextCache::Lookup(const TextRequest& request) {
    if (request.text.empty() || request.boxWidth <= 0) return nullptr;
    std::string logicalText, logicalFit;
    const TextRequest r = InLogicalOrder(request, logicalText, logicalFit);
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
    std::uint64_t key =
        r.owner ? Hasher{}.Int(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(r.owner))).h
                : Hasher{}
                      .Bytes(r.text)
                      .Bytes(r.font)
                      .Int(r.bold)
                      .Int(pixelSize)
                      .Int((rgb.r << 16) | (rgb.g << 8) | rgb.b)
                      .Int(r.boxWidth)
                      .Int(column)
                      .h;
    auto it = textures_.find(key);
    bool sameLook = false;
    if (it != textures_.end()) {
        TextureEntry& e = it->second;
        sameLook = e.font == r.font && e.bold == r.bold && e.pixelSize == pixelSize && e.color == rgb &&
                   e.wrapWidth == r.boxWidth && e.column == column;
        if (sameLook && e.text == r.text) {
            e.lastUsed = frame_;
            return &e;
        }
        if (!r.owner) {
            Forget(it);
            it = textures_.end();
        }
    }

    const FontFile& f = fileFor();
    TTF_Font* font = fonts_.Get(f.path, pixelSize, f.synthBold, script);
    if (!font) return nullptr;
    TTF_Font* latin = LatinFace(f.path, r.bold, script, pixelSize);
    Layout layout = WrapMeasured(font, latin, r.text, r.boxWidth);
    if (it == textures_.end()) it = textures_.emplace(key, TextureEntry{}).first;
    TextureEntry& entry = it->second;
    entry.text = std::string(r.text);
    entry.font = std::string(r.font);
    entry.bold = r.bold;
    entry.pixelSize = pixelSize;
    entry.color = rgb;
    entry.wrapWidth = r.boxWidth;
    entry.column = column;
    entry.lastUsed = frame_;
    entry.image.pixelSize = pixelSize;
    // A label that grows keeps room for its box, so the next letters fit the same texture.
    entry.reserveHeight = r.owner && !r.fitText.empty() ? r.boxHeight : 0;
    Draw(entry, layout, font, latin, sameLook);
    ++renders_;
    return &entry;
}

void TextCache::Draw(TextureEntry& e, const Layout& layout, TTF_Font* font, TTF_Font* latin,
                     bool reuseTexture) {
    const int width = std::max(e.wrapWidth, layout.width);
    const int height = layout.Height();
    const Color c = e.color;
    const SDL_Color fg{c.r, c.g, c.b, 255};
    // Lines drawn into their own rows only: glyphs taller than a line would overlap the next
    // (a line with runs in both faces is as tall as the higher ascent and the lower descent).
    const int tallest = latin ? std::max(TTF_FontAscent(font), TTF_FontAscent(latin)) -
                                    std::min(TTF_FontDescent(font), TTF_FontDescent(latin))
                              : TTF_FontHeight(font);
    const bool byLine = tallest <= layout.lineSkip;
    reuseTexture = reuseTexture && byLine && e.image.texture && e.textureWidth == width &&
                   e.textureHeight >= height && e.lineSkip == layout.lineSkip;

    auto blit = [&](SDL_Surface* onto, SDL_Surface* run, int x, int y) {
        SDL_Rect at{x, y, run->w, run->h};
        SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(run, nullptr, onto, &at);
        SDL_FreeSurface(run);
    };
    auto left = [&](int taken) {
        return e.column == 0 ? 0 : e.column == 1 ? (width - taken) / 2 : width - taken;
    };
    std::vector<std::pair<SDL_Surface*, TTF_Font*>> runs;  // a line's runs and their faces
    // Returns the width the line took.
    auto renderLine = [&](SDL_Surface* onto, const std::string& line, int y) {
        if (line.empty()) return 0;
        if (!latin) {
            SDL_Surface* run = TTF_RenderUTF8_Blended(font, line.c_str(), fg);
            if (!run) return 0;
            const int taken = run->w;
            blit(onto, run, left(taken), y);
            return taken;
        }
        runs.clear();
        int taken = 0, ascent = 0;
        ForEachRun(line, [&](std::string_view text, bool isLatin) {
            TTF_Font* face = isLatin ? latin : font;
            if (text.empty()) return;
            if (SDL_Surface* run = TTF_RenderUTF8_Blended(face, std::string(text).c_str(), fg)) {
                runs.emplace_back(run, face);
                taken += run->w;
                ascent = std::max(ascent, TTF_FontAscent(face));
            }
        });
        int x = left(taken);
        // The runs stand on one baseline, below the higher ascent of the faces the line uses.
        for (const auto& [run, face] : runs) {
            const int w = run->w;
            blit(onto, run, x, y + ascent - TTF_FontAscent(face));
            x += w;
        }
        return taken;
    };
    // Transparent pixels of the text colour, so blending the lines in leaves no dark fringe.
    auto clear = [&](SDL_Surface* s) { SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 0)); };
    auto blank = [&](int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) clear(s);
        return s;
    };
    e.ink.resize(layout.lines.size(), 0);

    if (reuseTexture) {
        const std::size_t count = std::max(e.lines.size(), layout.lines.size());
        SDL_Surface* strip = nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            const bool had = i < e.lines.size(), has = i < layout.lines.size();
            if (had && has && e.lines[i] == layout.lines[i]) continue;
            if (!strip && !(strip = blank(width, layout.lineSkip))) break;
            clear(strip);
            if (has) e.ink[i] = renderLine(strip, layout.lines[i], 0);
            SDL_Rect rows{0, static_cast<int>(i) * layout.lineSkip, width, layout.lineSkip};
            rows.h = std::min(rows.h, e.textureHeight - rows.y);
            if (rows.h <= 0) continue;
            SDL_UpdateTexture(e.image.texture, &rows, strip->pixels, strip->pitch);
            changes_.emplace_back(e.image.texture, rows);
        }
        if (strip) SDL_FreeSurface(strip);
    } else if (width > 0 && height > 0) {
        const int textureHeight = std::max({height, e.reserveHeight, e.textureHeight});
        // Only the rows with lines are drawn; rows kept in reserve are written before they show.
        SDL_Surface* sheet = blank(width, height);
        if (!sheet) return;
        for (std::size_t i = 0; i < layout.lines.size(); ++i)
            e.ink[i] = renderLine(sheet, layout.lines[i], static_cast<int>(i) * layout.lineSkip);
        SDL_Rect rows{0, 0, width, height};
        if (!e.image.texture || e.textureWidth != width || e.textureHeight != textureHeight) {
            if (e.image.texture) {
                SDL_DestroyTexture(e.image.texture);
                bytes_ -=
                    static_cast<std::size_t>(e.textureWidth) * static_cast<std::size_t>(e.textureHeight) * 4;
            }
            e.image.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                width, textureHeight);
            e.textureWidth = e.image.texture ? width : 0;
            e.textureHeight = e.image.texture ? textureHeight : 0;
            bytes_ +=
                static_cast<std::size_t>(e.textureWidth) * static_cast<std::size_t>(e.textureHeight) * 4;
            if (e.image.texture) SDL_SetTextureBlendMode(e.image.texture, SDL_BLENDMODE_BLEND);
            rows.h = textureHeight;  // a new texture is new everywhere it is drawn
        }
        if (e.image.texture) {
            const SDL_Rect drawn{0, 0, width, height};
            SDL_UpdateTexture(e.image.texture, &drawn, sheet->pixels, sheet->pitch);
            changes_.emplace_back(e.image.texture, rows);
        }
        SDL_FreeSurface(sheet);
    }
    e.lines = layout.lines;
    e.lineSkip = layout.lineSkip;

    // Only the columns that hold ink are drawn (a short word in a wide box blends little).
    int ink = 0;
    for (int w : e.ink) ink = std::max(ink, w);
    ink = std::min(width, ink + kInkMargin);
    e.image.x = e.column == 0 ? 0 : e.column == 1 ? (width - ink) / 2 : width - ink;
    e.image.width = ink;
    e.image.height = height;
}

void TextCache::Forget(std::unordered_map<std::uint64_t, TextureEntry>::iterator it) {
    const TextureEntry& e = it->second;
    bytes_ -= static_cast<std::size_t>(e.textureWidth) * static_cast<std::size_t>(e.textureHeight) * 4;
    if (e.image.texture) SDL_DestroyTexture(e.image.texture);
    textures_.erase(it);
}

void TextCache::TakeChanges(std::vector<std::pair<SDL_Texture*, SDL_Rect>>& into) {
    into.insert(into.end(), changes_.begin(), changes_.end());
    changes_.clear();
}

void TextCache::DropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto next = std::next(it);
        if (it->second.lastUsed < frame_) Forget(it);
        it = next;
    }
    std::erase_if(fits_, [&](const auto& kv) { return kv.second.lastUsed < frame_; });
    // Word widths too: each case brings words of its own, at sizes of its own.
    words_.clear();
}

void TextCache::EndFrame() {
    // Past the budget, what this frame did not draw goes, oldest first.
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
        if (frame_ - it->second.lastUsed > kKeepFrames && !it->second.ahead) Forget(it);
        it = next;
    }
}

}  // namespace engine::sdl
