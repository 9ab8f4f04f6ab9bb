#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdl {

// Pictures by path under assets/, kept only as a texture of the size they are drawn at, so a
// frame copies pixels instead of scaling them. Decoding and scaling run on a worker thread: a
// picture asked for the first time reads as not ready for the frame or two that takes. Past a
// small budget, pictures no frame has drawn lately are dropped (a new case brings new ones).
// A missing or broken file is logged once and reads as nullptr, so the image falls back to its
// plain colour.
class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // no pixel lets what is below show through
    };
    // The picture scaled to width x height pixels; no texture while it is still being decoded.
    Picture Get(const std::string& picture, int width, int height);
    // True while a picture asked for is still being decoded.
    bool Pending() const;
    // Waits until every picture asked for is decoded.
    void FinishPending();
    // The same, waiting no later than `deadline`: false when some are still being decoded then.
    bool FinishPendingBy(std::chrono::steady_clock::time_point deadline);
    // Drops, past the budget, what was not drawn in the frame now ending, oldest first.
    void EndFrame();
    // Drops every picture the frame now ending did not draw.
    void DropUnused();

    int Rescales() const { return rescales_; }
    std::size_t CachedBytes() const { return bytes_; }
    std::size_t CachedPictures() const { return entries_.size(); }
    // Moves into `into` every texture made since the last call, whole.
    void TakeChanges(std::vector<std::pair<SDL_Texture*, SDL_Rect>>& into);
    static constexpr std::size_t kBudgetBytes = 4u << 20;
    // A picture larger than this on a side, or a file longer than this, is refused with one line
    // and not drawn.
    static constexpr int kLargestSide = 4096;
    static constexpr std::uintmax_t kLargestFile = 32u << 20;

private:
    struct Decoded {
        SDL_Surface* scaled = nullptr;  // nullptr: the file did not load
        bool opaque = false;
        std::string error;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;
        bool failed = false;
        std::future<Decoded> decoding;
        int decodingWidth = 0, decodingHeight = 0;
        std::int64_t lastUsed = 0;
    };
    static Decoded Decode(std::string path, int width, int height);
    void Take(const std::string& picture, Entry& entry);
    void Drop(Entry& entry);
    void Evict(std::size_t budget);

    class Worker;  // one thread that decodes, in the order asked

    SDL_Renderer* renderer_;
    std::unique_ptr<Worker> worker_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::int64_t frame_ = 0;
    std::size_t bytes_ = 0;
    int rescales_ = 0;
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> changes_;
};

}  // namespace engine::sdl
