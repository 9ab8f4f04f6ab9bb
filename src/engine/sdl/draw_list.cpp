#include "engine/sdl/draw_list.hpp"

#include <algorithm>

namespace engine::sdl {

namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
bool Contains(const SDL_Rect& outer, int width, int height) {
    return outer.x <= 0 && outer.y <= 0 && outer.x + outer.w >= width && outer.y + outer.h >= height;
}
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    return SDL_IntersectRect(&a, &b, &out) ? out : SDL_Rect{0, 0, 0, 0};
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}
long Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<long>(r.w) * r.h; }

}  // namespace

// Textures compare by pointer, so new pixels in the same texture do not show here; Dirty learns of
// them through its changes argument. An unused source is left out of the comparison.
bool DrawList::Command::operator==(const Command& o) const {
    return kind == o.kind && blend == o.blend && texture == o.texture && hasSource == o.hasSource &&
           (!hasSource || Same(source, o.source)) && Same(box, o.box) && Same(clip, o.clip) &&
           color == o.color;
}

void DrawList::Begin(int outputWidth, int outputHeight) {
    commands_.clear();
    // A negative width means no clip, while a zero width is a real clip that hides everything.
    clip_ = {0, 0, -1, -1};
    width_ = outputWidth;
    height_ = outputHeight;
}

void DrawList::Fill(const SDL_Rect& box, Color color) {
    // A fill that would show nothing is not recorded, so it cannot make two frames look different.
    if (box.w <= 0 || box.h <= 0 || color.a == 0) return;
    // Blending an opaque fill costs the software renderer a pass per pixel for nothing.
    commands_.push_back({Command::kFill,
                         color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
                         nullptr,
                         false,
                         {},
                         box,
                         clip_,
                         color});
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& box, Color mod,
                    SDL_BlendMode blend) {
    if (!texture || box.w <= 0 || box.h <= 0 || mod.a == 0) return;
    commands_.push_back(
        {Command::kCopy, blend, texture, source != nullptr, source ? *source : SDL_Rect{}, box, clip_, mod});
}

// True when the command overwrites every output pixel without blending, which lets Draw skip the
// clear.
bool DrawList::CoversOutput(const Command& c) const {
    return c.blend == SDL_BLENDMODE_NONE && Contains(c.box, width_, height_) &&
           (c.clip.w < 0 || Contains(c.clip, width_, height_)) && (c.kind == Command::kFill || !c.hasSource);
}

SDL_Rect DrawList::Visible(const Command& c) const {
    SDL_Rect r = Intersection(c.box, {0, 0, width_, height_});
    return c.clip.w < 0 ? r : Intersection(r, c.clip);
}

// Where this list's pixels may differ from the last one's: commands that are not in both at the
// same place in the order, and the screen under texture pixels that changed.
std::vector<SDL_Rect> DrawList::Dirty(const std::vector<Change>& changes) const {
    std::size_t prefix = 0, suffix = 0;
    const std::size_t shorter = std::min(commands_.size(), last_.size());
    while (prefix < shorter && commands_[prefix] == last_[prefix]) ++prefix;
    // The limit keeps the two runs from sharing a command. Going from A to A, A gives a prefix of
    // 1 and a suffix of 0, so the second A counts as changed; for A, B, C to A, X, C only B and X
    // do.
    while (suffix < shorter - prefix &&
           commands_[commands_.size() - 1 - suffix] == last_[last_.size() - 1 - suffix])
        ++suffix;
    // Each part joins the parts it overlaps as it comes, so the list stays free of overlaps; past
    // a few dozen parts (a scrolling list moves every tile) one part holding them all is cheaper
    // than sorting them out, and it is drawn in one pass anyway.
    std::vector<SDL_Rect> dirty;
    bool collapsed = false;
    SDL_Rect all{0, 0, 0, 0};
    auto add = [&](SDL_Rect r) {
        if (Empty(r)) return;
        // Grows even after the collapse, because it then becomes the only part returned.
        all = Union(all, r);
        if (collapsed) return;
        for (std::size_t i = 0; i < dirty.size();) {
            if (SDL_HasIntersection(&dirty[i], &r)) {
                r = Union(r, dirty[i]);
                dirty[i] = dirty.back();
                dirty.pop_back();
                i = 0;  // the grown part may now meet one it missed
            } else {
                ++i;
            }
        }
        dirty.push_back(r);
        collapsed = dirty.size() > kGiveUpParts;
    };
    // The old commands count as well: where something moved away or vanished, what lay beneath
    // must be painted again.
    for (std::size_t i = prefix; i + suffix < last_.size(); ++i) add(Visible(last_[i]));
    for (std::size_t i = prefix; i + suffix < commands_.size(); ++i) add(Visible(commands_[i]));
    // Goes through the unchanged commands too, since an equal command may show a texture whose
    // pixels are new.
    for (const Command& c : commands_) {
        if (c.kind != Command::kCopy) continue;
        for (const auto& [texture, part] : changes) {
            if (texture != c.texture) continue;
            SDL_Rect source = c.source;
            if (!c.hasSource) {
                source = {0, 0, 0, 0};
                SDL_QueryTexture(texture, nullptr, nullptr, &source.w, &source.h);
            }
            SDL_Rect r = Intersection(part, source);
            if (Empty(r) || Empty(source)) continue;
            // Texture pixels to screen pixels, rounded outwards.
            auto x = [&](int tx) {
                return c.box.x + static_cast<int>((static_cast<long>(tx - source.x) * c.box.w) / source.w);
            };
            auto y = [&](int ty) {
                return c.box.y + static_cast<int>((static_cast<long>(ty - source.y) * c.box.h) / source.h);
            };
            // A change from 10 to 20 in a source 100 wide, drawn 200 wide at 50, maps to 70 to 90
            // and becomes 69 to 92. The margin makes up for the division cutting off fractions.
            SDL_Rect screen{x(r.x) - 1, y(r.y) - 1, 0, 0};
            screen.w = x(r.x + r.w) + 2 - screen.x;
            screen.h = y(r.y + r.h) + 2 - screen.y;
            screen = Intersection(screen, Visible(c));
            add(screen);
        }
    }
    if (collapsed || dirty.size() > kMostParts) dirty.assign(1, all);
    return dirty;
}

void DrawList::Draw(SDL_Renderer* renderer, const SDL_Rect* within) {
    SDL_RenderSetClipRect(renderer, within);
    cleared_ = commands_.empty() || !CoversOutput(commands_.front());
    if (cleared_) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        if (within) {
            SDL_RenderFillRect(renderer, within);
        } else {
            SDL_RenderClear(renderer);
        }
    }
    // What a later opaque command hides entirely is not drawn: a panel over the screen saves
    // drawing what lies under it. Only large ones are looked at, so the check stays cheap.
    std::vector<std::pair<std::size_t, SDL_Rect>> covers;
    const long large = static_cast<long>(width_) * height_ / 16;
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].blend == SDL_BLENDMODE_NONE)
            if (SDL_Rect v = Visible(commands_[i]); Area(v) >= large) covers.emplace_back(i, v);
    auto hidden = [&](std::size_t i) {
        const SDL_Rect v = Visible(commands_[i]);
        for (const auto& [j, cover] : covers)
            if (j > i && v.x >= cover.x && v.y >= cover.y && v.x + v.w <= cover.x + cover.w &&
                v.y + v.h <= cover.y + cover.h)
                return true;
        return false;
    };
    SDL_Rect clip{0, 0, -1, -1};
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (!covers.empty() && hidden(i)) continue;
        SDL_Rect wanted = c.clip;
        if (within) {
            wanted = Intersection(c.clip.w < 0 ? *within : c.clip, *within);
            if (Empty(Intersection(wanted, c.box))) continue;
        }
        if (!Same(wanted, clip)) {
            clip = wanted;
            SDL_RenderSetClipRect(renderer, clip.w < 0 ? nullptr : &clip);
        }
        if (c.kind == Command::kFill) {
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(renderer, &c.box);
        } else {
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_RenderCopy(renderer, c.texture, c.hasSource ? &c.source : nullptr, &c.box);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Binding a target costs a GL renderer a flush, so a frame that draws nothing leaves it alone.
void DrawList::Bind(SDL_Renderer* renderer, bool on) const {
    if (target_) SDL_SetRenderTarget(renderer, on ? target_ : nullptr);
}

bool DrawList::Repeat(SDL_Renderer* renderer, bool keepsPixels) {
    if (keepsPixels && valid_) return false;
    commands_ = last_;
    width_ = lastWidth_;
    height_ = lastHeight_;
    Bind(renderer, true);
    Draw(renderer, nullptr);
    Bind(renderer, false);
    valid_ = true;
    return true;
}

long DrawList::Submit(SDL_Renderer* renderer, const std::vector<Change>& changes, bool keepsPixels) {
    const bool sameOutput = width_ == lastWidth_ && height_ == lastHeight_;
    std::vector<SDL_Rect> dirty{{0, 0, width_, height_}};
    if (keepsPixels && valid_ && sameOutput) dirty = Dirty(changes);
    long area = 0;
    for (const SDL_Rect& r : dirty) area += Area(r);
    if (area > 0) {
        Bind(renderer, true);
        // Most of the screen changed: one pass without clipping is cheaper.
        if (area * 10 > static_cast<long>(width_) * height_ * 7) {
            Draw(renderer, nullptr);
        } else {
            for (const SDL_Rect& r : dirty) Draw(renderer, &r);
        }
        Bind(renderer, false);
        ++drawn_;
    }
    last_.swap(commands_);
    lastWidth_ = width_;
    lastHeight_ = height_;
    valid_ = true;
    return area;
}

}  // namespace engine::sdl
