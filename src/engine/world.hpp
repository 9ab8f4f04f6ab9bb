#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"
#include "engine/event.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/prefab.hpp"
#include "engine/sequence.hpp"
#include "engine/ui.hpp"

namespace engine {

// The engine: the scene tree, scenes by name, the frame loop with its two clocks, timed work,
// app hooks, input, the selected control and the audio device. Back-ends drive it; nothing in
// it knows whether a window exists.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. A new object without a parent is a root of the current scene.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Copies a template under `parent` (nullptr: a scene root); the copy's components are
    // created once the whole copy is in place.
    Object* Instantiate(const Prefab& prefab, Object* parent, bool keepWorldPlacement);
    void Destroy(Object* object);     // at the end of the frame
    void DestroyNow(Object* object);  // at once
    void KeepAcrossLoads(Object* object);

    // First visible object with this name, depth-first over the scene, then the kept objects.
    Object* Find(std::string_view name) const;
    // First live component of type T anywhere (hidden objects too).
    template <class T>
    T* FindAnyComponent() const {
        for (Object* root : {sceneRoot_.get(), keptRoot_.get(), overlayRoot_.get()})
            if (T* t = root->FindComponentInChildren<T>(true)) return t;
        return nullptr;
    }
    Object* FirstCanvas() const;
    std::vector<Object*> Roots() const;  // scene roots, then kept roots, then overlay roots

    // Parent for what platform stand-ins show above every screen (test ads, banners): drawn
    // last, hit first, and kept across loads. Create children with CreateObject(name, Overlay()).
    Object* Overlay() const { return overlayRoot_.get(); }

    // Scenes. LoadScene takes effect at the end of the frame; an unknown name logs an error
    // and keeps the current scene.
    using SceneBuilder = std::function<void(World&)>;
    // A scene may come with a check, run before the current scene is torn down; when it fails
    // (and logs why) the load is dropped and the current scene stays.
    using SceneCheck = std::function<bool()>;
    void RegisterScene(const std::string& name, SceneBuilder builder, SceneCheck check = {});
    bool HasScene(const std::string& name) const { return scenes_.contains(name); }
    void LoadScene(const std::string& name);
    // Builds a scene right away (start-up, tests).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }

    // Templates packaged with the app, loaded by path (such as "UI/NoInternetBox"). An unknown
    // path logs an error and gives nullptr.
    void RegisterTemplate(const std::string& path, Prefab prefab) { templates_[path] = std::move(prefab); }
    const Prefab* LoadTemplate(const std::string& path) const;

    // Frame loop. A frame: posted calls, onInput, input and presses, starts (with those of what
    // they show), every-frame hooks, timed work, the starts of what those showed, then deferred
    // destroys, the scene load and the frame-end hooks.
    void StepFrame(double dt);
    // Steps frames of `dt` until `seconds` of game time have passed.
    void Advance(double seconds, double dt = 1.0 / 60.0);  // does nothing in the background
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    double DeltaTime() const { return deltaTime_; }
    std::int64_t FrameCount() const { return frame_; }

    // App hooks.
    void SetFocus(bool hasFocus);
    void EnterBackground();  // focus lost, then background
    void EnterForeground();  // foreground, then focus regained
    bool InBackground() const { return background_; }
    void PassRealTime(double seconds);  // real time moves while no frame runs
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void RunQuit();  // the quit hooks, once

    // For services outside the tree (the settings store commit, the log).
    // onInput: before the frame's input reaches any control or component, for what lies above
    // every screen (a platform's full-screen ad) to take its part first.
    Event<> onInput;
    Event<> onFrameEnd;
    Event<> onBackground;
    Event<> onQuit;

    // Main-thread queue: callable from any thread, run at the start of the next frame.
    void Post(std::function<void()> call);
    // Called (on the posting thread) after each Post, so a back-end asleep between frames wakes.
    void SetWakeUp(std::function<void()> wake);

    // Idle frames. Frames since the last one in which anything happened: input, posted calls,
    // timed work resumed, objects created, shown, hidden or destroyed, a scene load.
    std::int64_t QuietFrames() const { return frame_ - busyFrame_; }
    // How many frames of `dt` may pass before the one in which timed work (or a WakeAt) is due
    // (-1: none is waiting). 0 when the next frame has work, a visible component animates, or the
    // last busy frame is too recent for what polls its results to have seen them.
    std::int64_t FramesUntilDue(double dt) const;
    // Components have been shown for the first time since the last frame began: they start at
    // the beginning of the next one (and a label of theirs may have no text until then).
    bool StartsPending() const { return startsPending_; }
    // A visible component says the screen it builds is not complete yet (Component::Readying).
    bool Readying() const;
    // Passes `frames` frames in which nothing happens without walking the tree: the clocks
    // and the frame count move exactly as that many StepFrame(dt) calls would move them.
    void SkipQuietFrames(std::int64_t frames, double dt);
    // For what polls on the real clock outside the timed work (a service ticked at frame end):
    // a frame is wanted once real time reaches `realTime`, so an idle window wakes for it. Each
    // frame forgets the last frame's asks; the earliest ask of a frame counts.
    void WakeAt(double realTime) { wakeAt_ = std::min(wakeAt_, realTime); }

    // Input and UI.
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }
    Object* SelectedControl() const { return selected_.Get(); }
    void SetSelectedControl(Object* control) { selected_ = control; }
    // Presses a control as a tap would, during the next frame's input step.
    void QueuePress(Selectable* control);
    // A control ignores presses that begin less than this many seconds (real time) after it
    // appeared, so a double click or a tap meant for what was there before does not land on it.
    static constexpr double kPressGuard = 0.15;
    // A control that appears where the player's last press went down waits longer, so the next
    // of a run of taps (a double tap, a tapped-through page) does not land on what the last one
    // brought up there.
    static constexpr double kRepeatGuard = 0.4;
    // Seconds since the control appeared (became visible, or was marked as new).
    double ShownFor(const Selectable& control) const { return realTime_ - control.appearedAt_; }
    // How long the control ignores presses for since it appeared: kPressGuard or kRepeatGuard.
    double GuardOf(const Selectable& control) const { return control.guard_; }
    bool PressGuarded(const Selectable& control) const {
        return ShownFor(control) + kTimeEpsilon < control.guard_;
    }
    // For a control that stays on screen but now means something new (next on a new page).
    void MarkAppeared(Selectable& control) {
        control.appearedAt_ = realTime_;
        control.guard_ = kPressGuard;
    }
    // The topmost visible Modal drawn above the control, which then takes no press; or nullptr.
    Object* CoveredBy(const Selectable& control) const;
    // Topmost visible interactable control under a reference-canvas point, or nullptr.
    Selectable* HitTest(Vec2 canvasPoint) const;
    // The visible objects that could be under a reference-canvas point, in drawing order
    // (a scroll view's content only where the view itself is).
    std::vector<Object*> DrawOrderAt(Vec2 canvasPoint) const;
    // The control the held pointer went down on (drawn pressed), or nullptr.
    Selectable* PressedControl() const { return pressed_.Get(); }
    // A drag took the pointer over (a scroll view moved): its release presses nothing.
    void CancelPointerPress() { pressed_.Reset(); }

    // Screen in pixels; the reference canvas is scaled to fit and centred in the screen above
    // the bottom band.
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    // Pixels at the bottom of the screen kept for a strip docked there (a banner): the canvas
    // shrinks to fit above it, so nothing of a screen lies under the strip.
    float BottomBand() const { return bottomBand_; }
    void SetBottomBand(float pixels) { bottomBand_ = pixels; }
    float CanvasScale() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Rect CanvasToScreen(const Rect& canvas) const;  // min is the top-left corner in pixels

    AudioDevice& Audio() { return *audio_; }
    void SetAudioDevice(std::unique_ptr<AudioDevice> device) { audio_ = std::move(device); }

    // Timed work, used through Component.
    void StartSequence(Component& owner, Sequence sequence, bool endsOnHide);
    void EndSequences(Component& owner, bool hiding);

    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;

private:
    friend class Object;

    struct Running {
        Component* owner;
        Sequence::Handle handle;
        bool endsOnHide;
        bool running = false;
        bool ended = false;
    };

    static constexpr double kTimeEpsilon = 1e-9;

    void BeginBatch() { ++batch_; }
    void Show(Component& component);
    void EndBatch();
    void ComponentAttached(Component& component);
    void Created(Component& component);
    void VisibilityChanged(Object& object, bool visible);
    void DestroyTree(Object& object);
    void ResumeDue();
    bool Due(const Sequence::promise_type& p) const;
    void ProcessInput();
    float AboveBand() const;    // screen pixels above the bottom band
    Vec2 CanvasOrigin() const;  // the canvas's top-left corner on the screen
    void ApplySceneLoad();
    void Start(Component* component);
    // Starts the components shown since the last starts, and what those starts show in turn.
    void StartShown();
    static constexpr int kStartPasses = 8;
    // Components of active objects, scene first, then kept, then overlay, in tree order.
    std::vector<Ref<Component>> VisibleComponents() const;
    template <class F>
    void ForEachComponent(F&& f);

    std::unique_ptr<Object> sceneRoot_;
    std::unique_ptr<Object> keptRoot_;
    std::unique_ptr<Object> overlayRoot_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Component>> pendingCreate_;
    int batch_ = 0;

    struct SceneEntry {
        SceneBuilder build;
        SceneCheck check;
    };
    std::map<std::string, SceneEntry> scenes_;
    std::map<std::string, Prefab> templates_;
    std::string activeScene_;
    std::string pendingScene_;

    double gameTime_ = 0, realTime_ = 0, deltaTime_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t busyFrame_ = 0;
    double wakeAt_ = std::numeric_limits<double>::infinity();
    bool background_ = false;
    bool startsPending_ = false;
    bool quitRequested_ = false, quitRun_ = false;

    std::vector<std::unique_ptr<Running>> sequences_;

    mutable std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::function<void()> wake_;

    Input input_;
    Ref<Object> selected_;
    Ref<Selectable> pressed_;
    // Where the player's last press went down, in canvas units (none yet: far outside).
    Vec2 lastPressAt_{-1e9f, -1e9f};
    std::vector<Ref<Selectable>> queuedPresses_;
    Vec2 screenSize_{kCanvasWidth, kCanvasHeight};
    float bottomBand_ = 0;
    std::unique_ptr<AudioDevice> audio_;
};

}  // namespace engine
