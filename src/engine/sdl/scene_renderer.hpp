#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sdl/draw_list.hpp"
#include "engine/sdl/picture_cache.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

// Draws the visible object tree in sibling order onto the renderer: the reference canvas
// scaled to fit and centred, bars of the letterbox colour around it. Scroll views clip their children;
// buttons darken while held and dim when not interactable.
class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws one frame for the world's current screen size. A frame that would look exactly like
    // the last one is not drawn again where the pixels stay: false then, and there is nothing new
    // to present. Otherwise the caller shows it (Show) and presents.
    bool Draw(const World& world);
    // Puts the frame drawn last on the renderer's own output, ready to present.
    void Show();
    // The window's pixels may be gone (exposed, resized): the next Draw draws in full.
    void Invalidate() { list_.Invalidate(); }
    // Draws into a texture that keeps the last frame, so only what changed is drawn again even
    // where the renderer loses its pixels at every present (GL). Chosen by itself on such renderers.
    void KeepInTarget() {
        useTarget_ = true;
        keepsPixels_ = true;
    }
    // The texture frames are drawn into, or nullptr when they are drawn on the output itself.
    SDL_Texture* Target() const { return target_; }
    const DrawList& Drawing() const { return list_; }
    // The last picture is still up while a new screen is readied (its text and the old one's
    // are both kept meanwhile).
    bool Holding() const { return heldFrames_ > 0; }
    // Work left for the coming frames even if nothing changes: a screen readied, pictures
    // decoding, text of hidden labels to size ahead.
    bool Busy() const { return Holding() || pictures_.Pending() || prefitLeft_; }
    // Draw(), with every picture in it decoded and the text of a new screen sized: what a
    // screenshot should show.
    void DrawComplete(const World& world);

    // The bars beside or above the canvas; the game gives its backdrop, so they read as its edge.
    void SetLetterbox(Color colour) { letterbox_ = colour; }
    // How long a frame may spend readying a new screen (kPrepareSeconds unless set), for tests and
    // benchmarks that need the path a faster or slower machine would take.
    void SetPrepareBudget(double seconds) { prepareSeconds_ = seconds; }
    // How long an idle frame may spend sizing text ahead (kPrefitSeconds unless set).
    void SetPrefitBudget(double seconds) { prefitSeconds_ = seconds; }

    // The size in output pixels a label's text is drawn at, best fit worked out (0: no text), and
    // the pixels a size of the label's comes to where it stands.
    int DrawnTextPixels(const World& world, const Object& object);
    int TextPixels(const World& world, const Object& object, int size) const;

    std::int64_t TextRenders() const { return text_.Renders(); }
    TextCache& Text() { return text_; }
    PictureCache& Pictures() { return pictures_; }

    // How a held button and a disabled control differ from their colours.
    static constexpr float kPressedShade = 0.78f;
    static constexpr float kDisabledAlpha = 0.5f;
    // How long a frame may spend on a new screen's text: about half a 60 Hz frame, so a screen
    // whose text fits is drawn in the frame it starts in. What does not fit waits for the next
    // frame, and the old screen stays up until then.
    static constexpr double kPrepareSeconds = 0.010;
    // Under the press guard (World::kPressGuard, nine frames), so no control of a new screen
    // takes a press before it has been drawn.
    static constexpr int kMostHeldFrames = 8;
    // How long a frame with nothing to draw may spend sizing text ahead (labels not shown yet).
    static constexpr double kPrefitSeconds = 0.001;

private:
    struct Tint {
        float r = 1, g = 1, b = 1, a = 1;
    };

    bool Draw(const World& world, double prepareSeconds);
    bool DrawFrame(const World& world, double prepareSeconds);
    bool BuildList(const World& world, double seconds);
    bool Ready(const TextRequest& request);
    void DrawTree(const Object& object, Tint tint, const SDL_Rect& clip);
    void DrawImage(const Object& object, const Image& image, const SDL_Rect& box, Tint tint);
    void DrawLabel(const Object& object, const Label& label, const SDL_Rect& box, Tint tint);
    TextRequest RequestFor(const Object& object, const Label& label, const SDL_Rect& box, Color color) const;
    bool Prefit(const World& world, double seconds);
    void DrawToggleMark(const Toggle& toggle, const SDL_Rect& box, Tint tint);
    void DrawScrollBar(const ScrollBar& bar, const SDL_Rect& box, Tint tint);
    void Fill(const SDL_Rect& box, Color color, int radius);
    SDL_Texture* Disc(int radius);
    void FillRect(const SDL_Rect& box, Color color);
    SDL_Texture* Band(Color rgb, int width);
    static constexpr int kBandRows = 128;
    static constexpr int kBandMinimumArea = 64 * 64;
    static constexpr std::size_t kMostBands = 16;

    SDL_Renderer* renderer_;
    TextCache text_;
    PictureCache pictures_;
    std::map<int, SDL_Texture*> discs_;  // white anti-aliased discs for rounded corners
    struct BandTexture {
        SDL_Texture* texture;
        int width;
    };
    std::map<std::uint32_t, BandTexture> bands_;  // rows of one colour, by colour: see-through fills
    std::vector<SDL_Texture*> retired_;           // bands outgrown, freed with the renderer
    const World* world_ = nullptr;
    const Selectable* pressed_ = nullptr;
    DrawList list_;
    std::vector<DrawList::Change> changes_;  // texture pixels changed during this frame
    bool keepsPixels_ = false;
    bool useTarget_ = false;
    SDL_Texture* target_ = nullptr;
    std::string scene_;      // the screen drawn last
    bool readying_ = false;  // the list being built readies a new screen, until deadline_
    bool outOfTime_ = false;
    Uint64 deadline_ = 0;
    std::chrono::steady_clock::time_point readyBy_;  // deadline_, for the pictures' decoding
    int outputWidth_ = 0, outputHeight_ = 0;         // of the list being built
    double prepareSeconds_ = kPrepareSeconds;
    double prefitSeconds_ = kPrefitSeconds;
    bool readyingShown_ = false;        // drawn while a component still said it was readying
    int heldFrames_ = 0;                // frames the last picture has stayed up for a new screen
    std::set<const Label*> prefitted_;  // compared only, never followed: labels may be gone
    bool prefitLeft_ = true;            // labels may be left to size ahead
    std::int64_t prefitFor_ = -1;       // the world's last busy frame when labels were looked for
    Color letterbox_ = Color::Black();
};

}  // namespace engine::sdl
