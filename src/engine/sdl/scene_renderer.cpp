#include "engine/sdl/scene_renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/ui.hpp"

namespace engine::sdl {

namespace {

SDL_Rect ToPixels(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.min.x)), y0 = static_cast<int>(std::lround(r.min.y));
    int x1 = static_cast<int>(std::lround(r.max.x)), y1 = static_cast<int>(std::lround(r.max.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

std::uint8_t Scale(std::uint8_t v, float f) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * f), 0L, 255L));
}

Color Apply(Color c, float r, float g, float b, float a) {
    return {Scale(c.r, r), Scale(c.g, g), Scale(c.b, b), Scale(c.a, a)};
}

int Row(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight:
            return 0;
        case TextAlign::BottomLeft:
        case TextAlign::Bottom:
        case TextAlign::BottomRight:
            return 2;
        default:
            return 1;
    }
}

int Place(int start, int span, int size, int where) {
    return where == 0 ? start : where == 1 ? start + (span - size) / 2 : start + span - size;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), text_(renderer), pictures_(renderer) {
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
    keepsPixels_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (known && !keepsPixels_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0) KeepInTarget();
}

SceneRenderer::~SceneRenderer() {
    for (auto& [radius, texture] : discs_) SDL_DestroyTexture(texture);
    for (auto& [rgb, band] : bands_) SDL_DestroyTexture(band.texture);
    for (SDL_Texture* texture : retired_) SDL_DestroyTexture(texture);
    if (target_) SDL_DestroyTexture(target_);
}

static_assert(SceneRenderer::kMostHeldFrames / 60.0 < World::kPressGuard,
              "a new screen is drawn before its controls take presses");

bool SceneRenderer::Draw(const World& world) { return Draw(world, prepareSeconds_); }

bool SceneRenderer::Draw(const World& world, double prepareSeconds) {
    if (!useTarget_) return DrawFrame(world, prepareSeconds);
    int width = 0, height = 0, targetWidth = -1, targetHeight = -1;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (target_) SDL_QueryTexture(target_, nullptr, nullptr, &targetWidth, &targetHeight);
    if (width != targetWidth || height != targetHeight) {
        if (target_) SDL_DestroyTexture(target_);
        target_ = width > 0 && height > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                              SDL_TEXTUREACCESS_TARGET, width, height)
                                          : nullptr;
        list_.Invalidate();
    }
    if (!target_ && width > 0 && height > 0) {
        // No texture to keep the frame in: every frame is drawn in full on the output.
        useTarget_ = keepsPixels_ = false;
    }
    list_.SetTarget(target_);
    return DrawFrame(world, prepareSeconds);
}

void SceneRenderer::Show() {
    if (!target_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
}

bool SceneRenderer::DrawFrame(const World& world, double prepareSeconds) {
    world_ = &world;
    bool built = false;
    const bool newScreen = !scene_.empty() && world.ActiveSceneName() != scene_;
    // What was shown after the frame's starts starts in the next frame, and what a timed step of
    // the next frames completes (a label's text, a list's tiles) is not there yet: neither is drawn
    // half made (a screenshot shows whatever there is). Only a frame that did something can have
    // changed that; one that waits too long for it is drawn all the same, once.
    const bool readying = world.QuietFrames() < 1 && world.Readying();
    if (!readying) readyingShown_ = false;
    const bool unstarted =
        !std::isinf(prepareSeconds) && (world.StartsPending() || (readying && !readyingShown_));
    // Screens that follow each other faster than they can be readied are drawn all the same now
    // and then, so what the skipped ones left behind is let go.
    if ((newScreen || unstarted) && heldFrames_ < kMostHeldFrames) {
        // A new screen's text is sized and rendered within the frame's budget; only what does not
        // fit waits for the next frame.
        built = !unstarted && newScreen && BuildList(world, prepareSeconds);
        // Its pictures decode on their own thread meanwhile: the screen waits for them within the
        // same budget, and is drawn with them.
        if (built && pictures_.Pending())
            built = pictures_.FinishPendingBy(readyBy_) &&
                    BuildList(world, std::numeric_limits<double>::infinity());
        if (!built && (unstarted || newScreen)) {
            // The last picture stays up until the new one is ready to draw.
            ++heldFrames_;
            const bool drew = list_.Repeat(renderer_, keepsPixels_);
            world_ = nullptr;
            return drew;
        }
    }
    if (readying) readyingShown_ = true;
    heldFrames_ = 0;
    if (!built) BuildList(world, std::numeric_limits<double>::infinity());
    text_.TakeChanges(changes_);
    pictures_.TakeChanges(changes_);
    const long drawn = list_.Submit(renderer_, changes_, keepsPixels_);
    changes_.clear();
    if (world.ActiveSceneName() != scene_) {
        // The first frame of a screen has drawn all it needs: what it did not draw was the old one's.
        scene_ = world.ActiveSceneName();
        text_.DropUnused();
        pictures_.DropUnused();
        prefitted_.clear();
        prefitLeft_ = true;
    }
    // What changed since the last search may have brought labels (a panel made, a page set).
    if (const std::int64_t changed = world.FrameCount() - world.QuietFrames(); changed != prefitFor_) {
        prefitFor_ = changed;
        prefitLeft_ = true;
    }
    // A frame with nothing to draw has time for the next page's or panel's text size.
    if (drawn == 0 && prefitLeft_) prefitLeft_ = Prefit(world, prefitSeconds_);
    text_.EndFrame();
    pictures_.EndFrame();
    world_ = nullptr;
    return drawn > 0;
}

void SceneRenderer::DrawComplete(const World& world) {
    Draw(world, std::numeric_limits<double>::infinity());
    if (!pictures_.Pending()) return;
    pictures_.FinishPending();
    Draw(world, std::numeric_limits<double>::infinity());
}

void SceneRenderer::DrawTree(const Object& object, Tint tint, const SDL_Rect& clip) {
    if (!object.ActiveSelf()) return;
    SDL_Rect box = ToPixels(world_->CanvasToScreen(object.WorldRect()));
    const Selectable* selectable = object.GetComponent<Selectable>();
    if (selectable && !selectable->interactable && selectable->dimWhenDisabled) tint.a *= kDisabledAlpha;

    SDL_Rect visible = Intersect(box, clip);
    if (visible.w > 0 && visible.h > 0) {
        list_.SetClip(clip);
        if (const Image* image = object.GetComponent<Image>()) {
            Tint own = tint;
            if (selectable && selectable == pressed_) {
                own.r *= kPressedShade;
                own.g *= kPressedShade;
                own.b *= kPressedShade;
            }
            DrawImage(object, *image, box, own);
        }
        if (const ScrollBar* bar = object.GetComponent<ScrollBar>()) DrawScrollBar(*bar, box, tint);
        if (const Label* label = object.GetComponent<Label>()) DrawLabel(object, *label, box, tint);
    }

    const Toggle* toggle = object.GetComponent<Toggle>();
    const Object* checkmark = toggle ? object.FindChild("Checkmark") : nullptr;
    if (toggle && !checkmark && visible.w > 0 && visible.h > 0) DrawToggleMark(*toggle, box, tint);

    SDL_Rect inner = clip;
    if (object.GetComponent<ScrollView>()) {
        inner = Intersect(clip, box);
        if (inner.w <= 0 || inner.h <= 0) return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const Object* child = object.Child(i);
        // A toggle's own check mark shows its state.
        if (child == checkmark && !toggle->isOn) continue;
        DrawTree(*child, tint, inner);
    }
}

void SceneRenderer::DrawImage(const Object& object, const Image& image, const SDL_Rect& box, Tint tint) {
    Color c = Apply(image.color, tint.r, tint.g, tint.b, tint.a);
    if (c.a == 0 || box.w <= 0 || box.h <= 0) return;
    if (!image.picture.empty()) {
        PictureCache::Picture picture = pictures_.Get(image.picture, box.w, box.h);
        if (picture.texture) {
            // Blending an opaque picture costs the software renderer a pass per pixel for nothing.
            list_.Copy(picture.texture, nullptr, box, c,
                       picture.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            return;
        }
    }
    Vec2 scale = object.WorldScale();
    float radius = image.cornerRadius * world_->CanvasScale() * std::min(scale.x, scale.y);
    Fill(box, c, static_cast<int>(std::lround(radius)));
}

int SceneRenderer::TextPixels(const World& world, const Object& object, int size) const {
    return static_cast<int>(
        std::lround(static_cast<float>(size) * world.CanvasScale() * object.WorldScale().y));
}

int SceneRenderer::DrawnTextPixels(const World& world, const Object& object) {
    const Label* label = object.GetComponent<Label>();
    if (!label || label->text.empty()) return 0;
    world_ = &world;
    const TextRequest request =
        RequestFor(object, *label, ToPixels(world.CanvasToScreen(object.WorldRect())), label->color);
    const TextImage* image = text_.Get(request);
    world_ = nullptr;
    return image ? image->pixelSize : 0;
}

TextRequest SceneRenderer::RequestFor(const Object& object, const Label& label, const SDL_Rect& box,
                                      Color color) const {
    auto px = [&](int size) { return TextPixels(*world_, object, size); };
    TextRequest request;
    request.text = label.text;
    request.fitText = label.fitText;
    request.font = label.font;
    request.bold = label.bold;
    request.pixelSize = px(label.fontSize);
    request.bestFit = label.bestFit;
    request.minPixels = px(label.minSize);
    request.maxPixels = px(label.maxSize);
    request.boxWidth = box.w;
    request.boxHeight = box.h;
    request.color = color;
    request.align = label.align;
    request.owner = &label;
    return request;
}

void SceneRenderer::DrawLabel(const Object& object, const Label& label, const SDL_Rect& box, Tint tint) {
    Color c = Apply(label.color, tint.r, tint.g, tint.b, tint.a);
    // A screen being readied also sizes what it will type, and what is still faded out.
    if (readying_ ? label.text.empty() && label.fitText.empty() : c.a == 0 || label.text.empty()) return;
    const TextRequest request = RequestFor(object, label, box, c);
    if (readying_ && (!Ready(request) || label.text.empty())) return;
    const TextImage* image = text_.Get(request);
    if (!image) return;
    SDL_Rect at{Place(box.x, box.w, image->width, TextColumn(label.align)),
                Place(box.y, box.h, image->height, Row(label.align)), image->width, image->height};
    SDL_Rect ink{image->x, 0, image->width, image->height};
    list_.Copy(image->texture, &ink, at, {255, 255, 255, c.a}, SDL_BLENDMODE_BLEND);
}

// The frame's draw list. With a limited time (a new screen being readied) its labels are sized
// and rendered, a piece at a time, only while the time lasts, and its pictures start decoding: true
// when all of it was done in time, so the list is the screen's first frame. With no limit
// everything is done now, and it is always true.
bool SceneRenderer::BuildList(const World& world, double seconds) {
    readying_ = !std::isinf(seconds);
    outOfTime_ = false;
    if (readying_)
        readyBy_ = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(seconds));
    deadline_ =
        SDL_GetPerformanceCounter() +
        (readying_ ? static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency())) : 0);

    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    list_.Begin(outputWidth_, outputHeight_);
    // Only the control the pointer went down on, and only while still held over it.
    pressed_ = nullptr;
    const Input& input = world.GetInput();
    if (Selectable* s = world.PressedControl();
        s && input.PointerHeld() && world.HitTest(world.ScreenToCanvas(input.PointerPosition())) == s)
        pressed_ = s;
    // Screens stay inside the canvas; the bars around it take the letterbox colour. What the
    // platform lays over every screen may also use the band kept below the canvas (a banner).
    const int width = outputWidth_, height = outputHeight_;
    SDL_Rect canvas = ToPixels(world.CanvasToScreen({{0, 0}, {World::kCanvasWidth, World::kCanvasHeight}}));
    const SDL_Rect bars[] = {{0, 0, canvas.x, height},
                             {canvas.x + canvas.w, 0, width - canvas.x - canvas.w, height},
                             {canvas.x, 0, canvas.w, canvas.y},
                             {canvas.x, canvas.y + canvas.h, canvas.w, height - canvas.y - canvas.h}};
    for (const SDL_Rect& bar : bars) list_.Fill(bar, {letterbox_.r, letterbox_.g, letterbox_.b, 255});
    const SDL_Rect whole{0, 0, width, height};
    const Object* overlay = world.Overlay();
    for (Object* root : world.Roots()) {
        bool overlaid = false;
        for (std::size_t i = 0; i < overlay->ChildCount() && !overlaid; ++i)
            overlaid = overlay->Child(i) == root;
        DrawTree(*root, {}, overlaid ? whole : canvas);
    }

    const bool ready = !readying_ || !outOfTime_;
    readying_ = false;
    return ready;
}

// While a new screen is readied: sizes the request's text, one search at a time while the time
// lasts. False once it has run out; the label, and every one after it, waits for the next frame.
bool SceneRenderer::Ready(const TextRequest& request) {
    for (;;) {
        if (outOfTime_ || SDL_GetPerformanceCounter() >= deadline_) return !(outOfTime_ = true);
        if (text_.FitStep(request)) return true;
    }
}

// Works out the size of every best-fit label not worked out yet, shown or not (and, with its text
// set, renders it), while `seconds` last; true when some are left for a later frame.
bool SceneRenderer::Prefit(const World& world, double seconds) {
    const Uint64 deadline = SDL_GetPerformanceCounter() +
                            static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    world_ = &world;
    std::vector<const Object*> stack;
    const std::vector<Object*> roots = world.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    bool left = false;
    while (!stack.empty() && !left) {
        const Object* object = stack.back();
        stack.pop_back();
        if (const Label* label = object->GetComponent<Label>();
            label && label->bestFit && !(label->text.empty() && label->fitText.empty()) &&
            !prefitted_.contains(label)) {
            if (SDL_GetPerformanceCounter() >= deadline) {
                left = true;
                break;
            }
            prefitted_.insert(label);
            SDL_Rect box = ToPixels(world.CanvasToScreen(object->WorldRect()));
            if (box.w > 0 && box.h > 0) {
                const TextRequest request = RequestFor(*object, *label, box, label->color);
                text_.Prefit(request);
                // A panel's text known before it shows (a case's answer) is rendered too.
                if (!label->text.empty()) text_.Prerender(request);
            }
        }
        for (std::size_t i = object->ChildCount(); i-- > 0;) stack.push_back(object->Child(i));
    }
    world_ = nullptr;
    return left;
}

// A toggle without its own "Checkmark" child gets a box at its left: filled when on.
void SceneRenderer::DrawToggleMark(const Toggle& toggle, const SDL_Rect& box, Tint tint) {
    int side = std::min(box.h, box.w) * 7 / 10;
    if (side <= 0) return;
    SDL_Rect outer{box.x + (box.h - side) / 2, box.y + (box.h - side) / 2, side, side};
    Fill(outer, Apply({250, 247, 240, 255}, tint.r, tint.g, tint.b, tint.a), side / 5);
    if (!toggle.isOn) return;
    int inset = side / 5;
    SDL_Rect mark{outer.x + inset, outer.y + inset, side - 2 * inset, side - 2 * inset};
    Fill(mark, Apply({34, 30, 28, 255}, tint.r, tint.g, tint.b, tint.a), mark.w / 5);
}

// The handle covers `size` of the track; a vertical bar's value 1 is the top. Steps show as ticks.
// A progress bar fills the track up to its value instead.
void SceneRenderer::DrawScrollBar(const ScrollBar& bar, const SDL_Rect& box, Tint tint) {
    bool vertical = box.h >= box.w;
    int length = vertical ? box.h : box.w;
    int thickness = vertical ? box.w : box.h;
    if (length <= 0 || thickness <= 0) return;
    if (!bar.GetObject().GetComponent<Image>())
        Fill(box, Apply({0, 0, 0, 60}, 1, 1, 1, tint.a), thickness / 2);
    int handle = std::clamp(static_cast<int>(std::lround(std::clamp(bar.size, 0.0f, 1.0f) * length)),
                            std::min(length, thickness), length);
    float along = vertical ? 1.0f - bar.Value() : bar.Value();
    auto at = [&](float t, int span) {
        return static_cast<int>(std::lround(t * static_cast<float>(length - span)));
    };

    if (bar.numberOfSteps > 1) {
        int tick = std::max(2, thickness / 3);
        for (int i = 0; i < bar.numberOfSteps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(bar.numberOfSteps - 1);
            // A progress bar's ticks stand where a step's fill ends (within its round ends).
            int centre = bar.fillsToValue
                             ? std::clamp(static_cast<int>(std::lround(t * static_cast<float>(length))),
                                          thickness / 2, length - thickness / 2)
                             : at(t, handle) + handle / 2;
            if (vertical && bar.fillsToValue) centre = length - centre;
            SDL_Rect mark =
                vertical ? SDL_Rect{box.x + (thickness - tick) / 2, box.y + centre - tick / 2, tick, tick}
                         : SDL_Rect{box.x + centre - tick / 2, box.y + (thickness - tick) / 2, tick, tick};
            Fill(mark, Apply({255, 255, 255, 90}, tint.r, tint.g, tint.b, tint.a), tick / 2);
        }
    }
    int offset = at(along, handle);
    SDL_Rect knob = vertical ? SDL_Rect{box.x, box.y + offset, thickness, handle}
                             : SDL_Rect{box.x + offset, box.y, handle, thickness};
    if (bar.fillsToValue) {
        // From the start (a vertical bar's bottom) up to the value.
        const int filled = static_cast<int>(std::lround(bar.Value() * static_cast<float>(length)));
        knob = vertical ? SDL_Rect{box.x, box.y + length - filled, thickness, filled}
                        : SDL_Rect{box.x, box.y, filled, thickness};
    }
    Fill(knob, Apply({255, 255, 255, 200}, tint.r, tint.g, tint.b, tint.a), thickness / 2);
}

void SceneRenderer::Fill(const SDL_Rect& box, Color c, int radius) {
    if (box.w <= 0 || box.h <= 0 || c.a == 0) return;
    radius = std::min({radius, box.w / 2, box.h / 2});
    SDL_Texture* disc = radius > 0 ? Disc(radius) : nullptr;
    if (!disc) {
        FillRect(box, c);
        return;
    }
    // Four anti-aliased quarter discs and three bands that do not overlap, so a translucent
    // colour stays even.
    int r = radius, right = box.x + box.w - r, bottom = box.y + box.h - r;
    const SDL_Rect corners[4][2] = {{{0, 0, r, r}, {box.x, box.y, r, r}},
                                    {{r, 0, r, r}, {right, box.y, r, r}},
                                    {{0, r, r, r}, {box.x, bottom, r, r}},
                                    {{r, r, r, r}, {right, bottom, r, r}}};
    for (const auto& [src, dst] : corners) list_.Copy(disc, &src, dst, c, SDL_BLENDMODE_BLEND);
    SDL_Rect bands[3] = {{box.x + r, box.y, box.w - 2 * r, r},
                         {box.x, box.y + r, box.w, box.h - 2 * r},
                         {box.x + r, bottom, box.w - 2 * r, r}};
    for (const SDL_Rect& band : bands) FillRect(band, c);
}

// The software renderer blends a fill pixel by pixel at a quarter of the speed it blends an
// opaque texture through a constant alpha, so a large see-through fill (a veil over the screen) is
// drawn as copies of a band of its colour.
void SceneRenderer::FillRect(const SDL_Rect& box, Color c) {
    // Only what is on the screen of a fill shows, so only that is copied.
    const SDL_Rect shown = Intersect(box, {0, 0, outputWidth_, outputHeight_});
    SDL_Texture* band = nullptr;
    if (c.a < 255 && shown.w * shown.h >= kBandMinimumArea) band = Band({c.r, c.g, c.b, 255}, outputWidth_);
    if (!band) {
        list_.Fill(box, c);
        return;
    }
    for (int y = 0; y < shown.h; y += kBandRows) {
        const int rows = std::min(kBandRows, shown.h - y);
        const SDL_Rect source{0, 0, shown.w, rows};
        list_.Copy(band, &source, {shown.x, shown.y + y, shown.w, rows}, {255, 255, 255, c.a},
                   SDL_BLENDMODE_BLEND);
    }
}

SDL_Texture* SceneRenderer::Band(Color rgb, int width) {
    const std::uint32_t key = (static_cast<std::uint32_t>(rgb.r) << 16) | (rgb.g << 8) | rgb.b;
    auto it = bands_.find(key);
    if (it != bands_.end() && it->second.width >= width) return it->second.texture;
    // Colours that come and go (a tween) would make bands without end: past a few, fills stay fills.
    if (it == bands_.end() && bands_.size() >= kMostBands) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, kBandRows);
    if (!texture) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * kBandRows, key);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    changes_.emplace_back(texture, SDL_Rect{0, 0, width, kBandRows});
    // A narrower band of this colour may still be in the last frame's list: it is kept.
    if (it != bands_.end()) retired_.push_back(it->second.texture);
    bands_[key] = {texture, width};
    return texture;
}

SDL_Texture* SceneRenderer::Disc(int radius) {
    if (auto it = discs_.find(radius); it != discs_.end()) return it->second;
    int size = radius * 2;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    float centre = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(x) + 0.5f - centre, dy = static_cast<float>(y) + 0.5f - centre;
            float coverage = std::clamp(centre - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            auto alpha = static_cast<std::uint32_t>(std::lround(coverage * 255));
            pixels[y * (surface->pitch / 4) + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        changes_.emplace_back(texture, SDL_Rect{0, 0, size, size});
    }
    discs_[radius] = texture;
    return texture;
}

}  // namespace engine::sdl
