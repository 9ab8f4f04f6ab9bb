/*
 * Turns picture files into textures of the drawn size, with the slow part on a second thread.
 * Get() queues a decode and keeps its future in the entry; a later Get() or one of the finishing
 * calls takes the surface and uploads it. Only the worker's job queue is locked. The entries, the
 * byte count and the frame number are not, so the cache must be used from one thread, the
 * renderer's. EndFrame() must close each frame, as eviction compares each entry's last use with
 * the frame number.
 */
#include "engine/sdl/picture_cache.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log.hpp"
#include "engine/picture_size.hpp"
#include "engine/read_file.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/png_file.hpp"

namespace engine::sdl {

namespace {

// Four bytes a pixel, so 200 x 100 takes 80,000. The sides are widened before multiplying, so the
// product does not overflow an int.
std::size_t BytesOf(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

bool EveryPixelOpaque(SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by the pitch, since a surface may pad them beyond the width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

// A single thread with a first-in, first-out queue. On destruction it still runs the jobs left in
// the queue before it ends, so each future handed out gets its result.
class PictureCache::Worker {
public:
    Worker() : thread_([this] { Run(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    std::future<Decoded> Decode(std::string path, int width, int height) {
        // The job holds its own copies of the path and size, and Decode() is static, so it touches
        // nothing of the cache or its entries.
        std::packaged_task<Decoded()> job([=] { return PictureCache::Decode(path, width, height); });
        std::future<Decoded> result = job.get_future();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
        return result;
    }

private:
    void Run() {
        for (;;) {
            std::packaged_task<Decoded()> job;
            {
                std::unique_lock lock(mutex_);
                // The condition is checked under the lock, so a job queued before the thread began
                // to wait is not missed.
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // Awake with an empty queue can only mean stopping.
                if (jobs_.empty()) {
                    // SDL keeps its error text per thread; a thread it did not start must free it.
                    SDL_TLSCleanup();
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs outside the lock, so new jobs can be queued during a decode.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Decoded()>> jobs_;
    bool stopping_ = false;
    // Declared last: the thread starts in the constructor and uses the members above, which must
    // exist by then.
    std::thread thread_;
};

PictureCache::PictureCache(SDL_Renderer* renderer)
    : renderer_(renderer), worker_(std::make_unique<Worker>()) {}

PictureCache::~PictureCache() {
    // Runs while the worker is still alive, which it must be, because Drop() may wait for a
    // decode.
    for (auto& [path, e] : entries_) Drop(e);
}

// Releases what the entry holds but leaves it in the map for the caller to erase. A decode under
// way is waited for, since its surface has no other owner.
void PictureCache::Drop(Entry& e) {
    if (e.decoding.valid()) {
        if (SDL_Surface* s = e.decoding.get().scaled) SDL_FreeSurface(s);
    }
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
        bytes_ -= BytesOf(e.width, e.height);
    }
    e.texture = nullptr;
}

// Runs on a worker: only surfaces, never the renderer.
PictureCache::Decoded PictureCache::Decode(std::string path, int width, int height) {
    Decoded out;
    // The header is read first: a small file may claim a size no decoder survives.
    const FileRead file = ReadRegularFile(path, kLargestFile);
    if (!file.Ok()) {
        out.error = file.error;
        return out;
    }
    const std::optional<PictureSize> size = ReadPictureSize(file.bytes);
    if (!size) {
        out.error = "not a PNG picture";
        return out;
    }
    // At the limit, 4096 x 4096 pixels take 64 MiB decoded.
    if (size->width > kLargestSide || size->height > kLargestSide) {
        out.error = std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels; at most " +
                    std::to_string(kLargestSide) + " a side are decoded";
        return out;
    }
    DecodedPng png = DecodePng(file.bytes);
    if (!png.surface) {
        out.error = png.error;
        return out;
    }
    SDL_Surface* source = png.surface;
    // A file with an alpha channel can still be fully opaque, so its pixels are checked; one
    // without needs no check.
    out.opaque = !png.hasAlpha || EveryPixelOpaque(source);
    out.scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out.scaled && SDL_SoftStretchLinear(source, nullptr, out.scaled, nullptr) != 0) {
        // Without blending, the fallback copies alpha as it is instead of mixing the picture into
        // the empty target.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(source, nullptr, out.scaled, nullptr);
    }
    if (!out.scaled) out.error = SDL_GetError();
    SDL_FreeSurface(source);
    return out;
}

// A finished decode becomes the entry's texture.
void PictureCache::Take(const std::string& picture, Entry& e) {
    Decoded d = e.decoding.get();
    // The failure is remembered in the entry, so Get() stops asking for the file.
    if (!d.scaled) {
        e.failed = true;
        Log::Error("picture '" + picture + "' does not load from " + Resources::PathOf(picture) + ": " +
                   d.error);
        return;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, d.scaled);
    SDL_FreeSurface(d.scaled);
    // The entry is not marked as failed here, so Get() asks for the picture again.
    if (!texture) return;
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
        bytes_ -= BytesOf(e.width, e.height);
    }
    e.texture = texture;
    // The texture has the size the decode was queued for, which may differ from the one wanted
    // now.
    e.width = e.decodingWidth;
    e.height = e.decodingHeight;
    e.opaque = d.opaque;
    bytes_ += BytesOf(e.width, e.height);
    ++rescales_;
    changes_.emplace_back(texture, SDL_Rect{0, 0, e.width, e.height});
}

PictureCache::Picture PictureCache::Get(const std::string& picture, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    auto it = entries_.find(picture);
    if (it == entries_.end()) it = entries_.emplace(picture, Entry{}).first;
    Entry& e = it->second;
    // Marked even while nothing can be drawn yet, which keeps the entry from being evicted this
    // frame.
    e.lastUsed = frame_;
    if (e.failed) return {};
    // A zero wait only asks whether the decode is done, so the frame does not stall on it.
    if (e.decoding.valid() && e.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Take(picture, e);
    if (e.failed) return {};
    // If a 100 x 50 texture is now wanted at 200 x 100, the code below queues the new size and
    // returns the old texture until a later call takes the new one.
    if (e.texture && e.width == width && e.height == height) return {e.texture, e.opaque};
    // Only the drawn size is kept, so another size decodes the file again.
    if (!e.decoding.valid() || e.decodingWidth != width || e.decodingHeight != height) {
        // A decode for another size is of no use now.
        if (e.decoding.valid())
            if (SDL_Surface* stale = e.decoding.get().scaled) SDL_FreeSurface(stale);
        e.decodingWidth = width;
        e.decodingHeight = height;
        e.decoding = worker_->Decode(Resources::PathOf(picture), width, height);
    }
    // Meanwhile an old size is better than nothing.
    return e.texture ? Picture{e.texture, e.opaque} : Picture{};
}

void PictureCache::TakeChanges(std::vector<std::pair<SDL_Texture*, SDL_Rect>>& into) {
    into.insert(into.end(), changes_.begin(), changes_.end());
    changes_.clear();
}

// A decode that has finished but was not yet taken counts as pending too.
bool PictureCache::Pending() const {
    for (const auto& [path, e] : entries_)
        if (e.decoding.valid()) return true;
    return false;
}

void PictureCache::FinishPending() {
    for (auto& [path, e] : entries_) {
        if (!e.decoding.valid()) continue;
        e.decoding.wait();
        Take(path, e);
    }
}

bool PictureCache::FinishPendingBy(std::chrono::steady_clock::time_point deadline) {
    bool all = true;
    for (auto& [path, e] : entries_) {
        if (!e.decoding.valid()) continue;
        // Once the deadline has passed this only polls, so the loop goes on and still takes the
        // pictures that are ready.
        if (e.decoding.wait_until(deadline) != std::future_status::ready) {
            all = false;
            continue;
        }
        Take(path, e);
    }
    return all;
}

void PictureCache::Evict(std::size_t budget) {
    // A picture asked for and then not drawn again (its screen went) is of no use once decoded.
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // Erasing invalidates the iterator, so the next one is fetched first.
        auto next = std::next(it);
        if (e.lastUsed < frame_ && e.decoding.valid() &&
            e.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            Drop(e);
            entries_.erase(it);
        }
        it = next;
    }
    if (bytes_ <= budget) return;
    // Sorted by last use, then path. With the 4 MiB budget and five 512 x 512 pictures of 1 MiB
    // each, dropping the oldest unused one is enough. Pictures used this frame or still decoding
    // are not candidates, so the total may stay above the budget.
    std::vector<std::pair<std::int64_t, std::string>> unused;
    for (auto& [path, e] : entries_)
        if (e.lastUsed < frame_ && !e.decoding.valid()) unused.emplace_back(e.lastUsed, path);
    std::sort(unused.begin(), unused.end());
    for (auto& [lastUsed, path] : unused) {
        if (bytes_ <= budget) break;
        auto it = entries_.find(path);
        Drop(it->second);
        entries_.erase(it);
    }
}

// Does not advance the frame, so what was drawn in it still counts as used.
void PictureCache::DropUnused() { Evict(0); }

void PictureCache::EndFrame() {
    // Evicts before counting up; the other way round, the pictures just drawn would already look
    // unused.
    Evict(kBudgetBytes);
    ++frame_;
}

}  // namespace engine::sdl
