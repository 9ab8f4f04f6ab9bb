#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A static event: a list of subscribers keyed by owner. Raising with no subscriber does nothing.
// The list is replaced with a compare-and-swap, so a handler on another thread may add, remove
// or raise while the main thread does the same; handlers run on the raising thread.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* owner, Handler handler) {
        // Copied, not moved: a lost compare-and-swap runs the change again.
        Update([&](List& list) { list.push_back({owner, handler}); });
    }
    void Remove(const void* owner) {
        Update([&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.owner == owner; }); });
    }
    bool HasSubscribers() const {
        auto list = list_.load();
        return list && !list->empty();
    }
    void Raise(Args... args) const {
        auto list = list_.load();
        if (!list) return;
        for (const Entry& e : *list) e.handler(args...);
    }
    void Clear() { list_.store(nullptr); }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class F>
    void Update(F&& change) {
        auto current = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            change(*next);
            std::shared_ptr<const List> desired = std::move(next);
            if (list_.compare_exchange_weak(current, desired)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace engine
