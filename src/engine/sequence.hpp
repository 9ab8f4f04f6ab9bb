#pragma once
#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

class World;

enum class Clock { Game, Real };

// A timed sequence: a coroutine started by a component and owned by it. Hiding or destroying
// the owner's object ends it without its remaining steps.
//
//   engine::Sequence NextLevelPanel::ShowPlayButton() {
//       co_await engine::WaitSeconds{1.0};
//       playBtn->SetActive(true);
//   }
class Sequence {
public:
    struct promise_type {
        World* world = nullptr;
        Clock clock = Clock::Game;
        double due = 0;
        std::int64_t suspendedFrame = 0;
        std::int64_t dueFrame = 0;
        bool byFrames = false;
        std::int64_t resumedFrame = -1;  // the frame a time wait last ended in

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// Waits on the game clock (stands still in the background). A wait always lasts into a later
// frame. A wait that follows straight on from another on the same clock counts from that one's
// due time, not from the frame it ended in, so a chain of waits keeps its pace.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits on the real-time clock (moves in the background too).
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
