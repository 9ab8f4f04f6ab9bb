#pragma once
#include <memory>
#include <utility>

namespace engine {

// A place in an event's subscriber list, owned by whoever subscribed: it leaves the list when
// it goes away (or on Reset), so a destroyed subscriber is never called. Move-only.
class Subscription {
public:
    // What an event hands out: cutting it takes the handler off the list.
    class Link {
    public:
        virtual ~Link() = default;
        virtual void Cut() = 0;
        virtual bool Connected() const = 0;
    };

    Subscription() = default;
    explicit Subscription(std::unique_ptr<Link> link) : link_(std::move(link)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            link_ = std::move(other.link_);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (link_) link_->Cut();
        link_.reset();
    }
    bool Active() const { return link_ && link_->Connected(); }

private:
    std::unique_ptr<Link> link_;
};

}  // namespace engine
