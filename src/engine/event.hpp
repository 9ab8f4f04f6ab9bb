#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/subscription.hpp"

namespace engine {

// A static event: a list of subscribers. Raising with no subscriber does nothing. Subscribe
// hands back the subscription, and the handler stays on the list exactly as long as that is
// kept (components use Component::Subscribe, which keeps it for them).
// The list is replaced with a compare-and-swap, so a handler on another thread may subscribe,
// leave or raise while the main thread does the same; handlers run on the raising thread. A
// subscription cut during a raise is not called by the rest of that raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        core_->Update([&](List& list) { list.push_back(entry); });
        return Subscription(std::make_unique<Link>(core_, entry));
    }
    bool HasSubscribers() const {
        auto list = core_->list.load();
        return list && !list->empty();
    }
    void Raise(Args... args) const {
        auto list = core_->list.load();
        if (!list) return;
        for (const auto& entry : *list)
            if (entry->live.load()) entry->handler(args...);
    }
    // Cuts every subscription (their holders find them inactive).
    void Clear() {
        auto list = core_->list.exchange(nullptr);
        if (list)
            for (const auto& entry : *list) entry->live.store(false);
    }

private:
    struct Entry {
        Handler handler;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    struct Core {
        std::atomic<std::shared_ptr<const List>> list;

        template <class F>
        void Update(F&& change) {
            auto current = list.load();
            for (;;) {
                // Copied, not moved: a lost compare-and-swap runs the change again.
                auto next = std::make_shared<List>(current ? *current : List{});
                change(*next);
                std::shared_ptr<const List> desired = std::move(next);
                if (list.compare_exchange_weak(current, desired)) return;
            }
        }
    };

    class Link : public Subscription::Link {
    public:
        Link(const std::shared_ptr<Core>& core, std::shared_ptr<Entry> entry)
            : core_(core), entry_(std::move(entry)) {}
        void Cut() override {
            entry_->live.store(false);
            if (auto core = core_.lock()) core->Update([&](List& list) { std::erase(list, entry_); });
        }
        bool Connected() const override { return entry_->live.load() && !core_.expired(); }

    private:
        std::weak_ptr<Core> core_;
        std::shared_ptr<Entry> entry_;
    };

    std::shared_ptr<Core> core_;
};

}  // namespace engine
