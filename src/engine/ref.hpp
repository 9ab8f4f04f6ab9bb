#pragma once
#include <memory>

namespace engine {

// Base of everything a weak Ref can point at (objects and components). The alive token is
// shared with every Ref and cleared when the target is destroyed.
class Tracked {
public:
    Tracked() : alive_(std::make_shared<Tracked*>(this)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { *alive_ = nullptr; }

    const std::shared_ptr<Tracked*>& AliveToken() const { return alive_; }
    bool IsAlive() const { return *alive_ != nullptr; }

protected:
    void MarkDead() { *alive_ = nullptr; }

private:
    std::shared_ptr<Tracked*> alive_;
};

// A weak handle: reads empty once its target is destroyed. Used for registration slots and
// anything that may outlive what it points at.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : token_(target ? target->AliveToken() : nullptr) {}

    T* Get() const { return token_ && *token_ ? static_cast<T*>(*token_) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { token_.reset(); }

private:
    std::shared_ptr<Tracked*> token_;
};

}  // namespace engine
