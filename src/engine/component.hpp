#pragma once
#include <functional>
#include <vector>

#include "engine/event.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"

namespace engine {

class Object;
class World;

// Behaviour attached to an object. Lifecycle, each at most once except show/hide:
//   OnCreate -> OnShow (each time it becomes visible) -> OnStart (before its first frame)
//   -> OnFrame (every frame while visible) -> OnHide (each time it stops being visible) -> OnDestroy
// plus the app hooks OnFocus, OnBackground, OnForeground and OnQuit.
class Component : public Tracked {
public:
    ~Component() override = default;

    Object& GetObject() const { return *object_; }
    World& GetWorld() const;
    bool Visible() const;

    // Starts a timed sequence owned by this component; it runs at once up to its first wait.
    void StartSequence(Sequence sequence);
    // A one-shot call after `seconds` of game time; dies with this component (not with hiding).
    void Invoke(double seconds, std::function<void()> call);
    // Ends every sequence this component started, without their remaining steps.
    void StopSequences();

    // Joins an event until this component is destroyed.
    template <class... Args, class F>
    void Subscribe(Event<Args...>& event, F&& handler) {
        untilDestroyed_.push_back(event.Subscribe(std::forward<F>(handler)));
    }
    // Joins an event while this component is visible: the subscription is cut when it is
    // hidden or destroyed, so subscribe again from OnShow.
    template <class... Args, class F>
    void SubscribeWhileVisible(Event<Args...>& event, F&& handler) {
        whileVisible_.push_back(event.Subscribe(std::forward<F>(handler)));
    }

protected:
    virtual void OnCreate() {}
    virtual void OnShow() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnHide() {}
    virtual void OnDestroy() {}
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnBackground() {}
    virtual void OnForeground() {}
    virtual void OnQuit() {}
    // True while it changes the screen frame after frame with no input or timed work to drive
    // it (a list coasting to a stop); an idle window sleeps only while no component does.
    virtual bool Animating() const { return false; }
    // True while the screen it builds is not complete yet: its content comes in a timed step of
    // its first frames (a list's tiles). A new screen is not shown before it is.
    virtual bool Readying() const { return false; }

private:
    friend class Object;
    friend class World;

    // Cut by the world on hide and on destroy, next to the sequences.
    std::vector<Subscription> whileVisible_;
    std::vector<Subscription> untilDestroyed_;

    Object* object_ = nullptr;
    bool created_ = false;
    bool shown_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
