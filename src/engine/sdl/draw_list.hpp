#pragma once
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math.hpp"

namespace engine::sdl {

// One frame's drawing as a list of fills and copies. On a renderer that keeps its pixels
// between presents (the software one), only the part of the screen where this list differs
// from the last one drawn, or shows texture pixels that changed, is drawn again; a frame that
// changes nothing draws nothing. The clear is left out when the first thing drawn is opaque and
// covers the whole output.
class DrawList {
public:
    // Pixels of a texture that changed since the last Submit, in texture coordinates.
    using Change = std::pair<SDL_Texture*, SDL_Rect>;

    void Begin(int outputWidth, int outputHeight);
    // The clip of the commands that follow; w < 0 means none.
    void SetClip(const SDL_Rect& clip) { clip_ = clip; }
    void Fill(const SDL_Rect& box, Color color);
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& box, Color mod,
              SDL_BlendMode blend);

    // Draws what differs from the last list drawn. Returns the area drawn, in pixels.
    long Submit(SDL_Renderer* renderer, const std::vector<Change>& changes, bool keepsPixels);
    // Shows the last list again: nothing to do where the pixels stay, else it is drawn again.
    // True when it drew.
    bool Repeat(SDL_Renderer* renderer, bool keepsPixels);
    // The next Submit draws everything (the window's pixels may be gone).
    void Invalidate() { valid_ = false; }
    // Draws into `target` (nullptr: the output); it is bound only while something is drawn.
    void SetTarget(SDL_Texture* target) { target_ = target; }

    std::int64_t Drawn() const { return drawn_; }  // submits that drew anything
    bool Cleared() const { return cleared_; }      // the last one began with a clear

private:
    struct Command {
        enum Kind : std::uint8_t { kFill, kCopy } kind;
        SDL_BlendMode blend;
        SDL_Texture* texture;
        bool hasSource;
        SDL_Rect source, box, clip;
        Color color;
        bool operator==(const Command& o) const;
    };
    bool CoversOutput(const Command& c) const;
    SDL_Rect Visible(const Command& c) const;
    // The parts of the screen to draw again, none overlapping.
    std::vector<SDL_Rect> Dirty(const std::vector<Change>& changes) const;
    static constexpr std::size_t kMostParts = 8;
    static constexpr std::size_t kGiveUpParts = 32;
    void Draw(SDL_Renderer* renderer, const SDL_Rect* within);
    void Bind(SDL_Renderer* renderer, bool on) const;

    std::vector<Command> commands_, last_;
    SDL_Texture* target_ = nullptr;
    SDL_Rect clip_{0, 0, -1, -1};
    int width_ = 0, height_ = 0, lastWidth_ = -1, lastHeight_ = -1;
    bool valid_ = false;
    bool cleared_ = true;
    std::int64_t drawn_ = 0;
};

}  // namespace engine::sdl
