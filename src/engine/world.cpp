/*
 * Owns the object tree and drives its components through creation, showing, starting, hiding and
 * destruction. StepFrame sets the order: posted calls, input, starts, every-frame calls, timed
 * sequences, then destroys and a scene load. Callbacks may change the tree at any of these points,
 * so loops walk lists of Refs gathered beforehand and check each entry again before using it.
 * Destroyed objects wait in the graveyard and ended sequences stay in their list until the frame
 * closes. FramesUntilDue and SkipQuietFrames let a caller pass over frames in which nothing is
 * due.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/ui.hpp"

namespace engine {

namespace {
// Gathers parents before children. With visibleOnly, an inactive object drops its whole subtree;
// ancestors above the starting object are not looked at.
void CollectComponents(Object& object, std::vector<Ref<Component>>& out, bool visibleOnly) {
    if (visibleOnly && !object.ActiveSelf()) return;
    for (auto& c : object.Components()) out.emplace_back(c.get());
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectComponents(*object.Child(i), out, visibleOnly);
}
}  // namespace

World::World()
    : sceneRoot_(std::make_unique<Object>(*this, "<scene>")),
      keptRoot_(std::make_unique<Object>(*this, "<kept>")),
      overlayRoot_(std::make_unique<Object>(*this, "<overlay>")),
      audio_(std::make_unique<RecordingAudioDevice>()) {
    // DestroyNow refuses objects with this mark, so the three roots last as long as the world.
    sceneRoot_->worldRoot_ = true;
    keptRoot_->worldRoot_ = true;
    overlayRoot_->worldRoot_ = true;
}

World::~World() {
    // Tear down through the normal path so every component hears OnHide/OnDestroy and leaves
    // the static events it joined.
    for (Object* root : {sceneRoot_.get(), keptRoot_.get(), overlayRoot_.get()})
        while (root->ChildCount() > 0) DestroyNow(root->Child(root->ChildCount() - 1));
    for (auto& r : sequences_)
        if (r->handle) r->handle.destroy();
    sequences_.clear();
    graveyard_.clear();
}

// The parent, or the scene root when none is given, owns the object; the returned pointer only
// borrows it.
Object* World::CreateObject(std::string name, Object* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* object = owned.get();
    (parent ? parent : sceneRoot_.get())->AdoptChild(std::move(owned));
    return object;
}

Object* World::Instantiate(const Prefab& prefab, Object* parent, bool keepWorldPlacement) {
    // The batch holds OnCreate back until the prefab is fully built and hangs under its final
    // parent. Inside a scene build it waits longer, for the outermost batch to end.
    BeginBatch();
    Object* copy = CreateObject(prefab.name, nullptr);
    if (prefab.build) prefab.build(*copy);
    copy->SetParent(parent, keepWorldPlacement);
    EndBatch();
    return copy;
}

// Only queues the object; StepFrame destroys it after the frame's callbacks and sequences. Queuing
// it twice does no harm, as DestroyNow passes over what is already destroyed.
void World::Destroy(Object* object) {
    if (object && !object->destroyed_) pendingDestroy_.emplace_back(object);
}

void World::DestroyNow(Object* object) {
    if (!object || object->destroyed_ || object->worldRoot_) return;
    busyFrame_ = frame_;
    std::vector<Ref<Component>> components;
    CollectComponents(*object, components, false);

    // Hidden first, as if deactivated, then destroyed.
    bool wasVisible = object->Visible();
    // The whole subtree is marked before any callback runs, so a callback that destroys part of it
    // again returns at once.
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    if (wasVisible) {
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || !c->shown_) continue;
            // Cleared before OnHide, so a visibility change made inside the callback does not hide
            // the component a second time.
            c->shown_ = false;
            EndSequences(*c, true);
            c->OnHide();
            c->whileVisible_.clear();
        }
    }
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        // Hiding ended only the sequences tied to visibility; this ends the rest, before OnDestroy
        // runs.
        EndSequences(*c, false);
        c->destroyed_ = true;
        // A component still waiting in a batch never had OnCreate, so it gets no OnDestroy either.
        if (c->created_) c->OnDestroy();
        c->whileVisible_.clear();
        c->untilDestroyed_.clear();
        c->MarkDead();
    }
    stack.push_back(object);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->MarkDead();
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    // Detached but not yet freed: callers further up the stack may still hold raw pointers to the
    // object, which stay valid until the graveyard is cleared.
    if (object->parent_) graveyard_.push_back(object->Detach());
}

void World::KeepAcrossLoads(Object* object) {
    if (!object || object->destroyed_ || object->KeptAcrossLoads()) return;
    // Moving can change visibility without any change to the object itself, for instance when it
    // leaves a hidden parent, so the state is compared before and after.
    bool wasVisible = object->Visible();
    keptRoot_->AdoptChild(object->Detach());
    if (wasVisible != object->Visible()) VisibilityChanged(*object, object->Visible());
}

Object* World::Find(std::string_view name) const {
    for (Object* root : {sceneRoot_.get(), keptRoot_.get(), overlayRoot_.get()})
        if (Object* found = root->FindDescendant(name, true)) return found;
    return nullptr;
}

Object* World::FirstCanvas() const {
    for (Object* root : {sceneRoot_.get(), keptRoot_.get(), overlayRoot_.get()})
        if (Canvas* canvas = root->FindComponentInChildren<Canvas>(false)) return &canvas->GetObject();
    return nullptr;
}

std::vector<Object*> World::Roots() const {
    std::vector<Object*> out;
    for (Object* root : {sceneRoot_.get(), keptRoot_.get(), overlayRoot_.get()})
        for (std::size_t i = 0; i < root->ChildCount(); ++i) out.push_back(root->Child(i));
    return out;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder, SceneCheck check) {
    scenes_[name] = {std::move(builder), std::move(check)};
}

// Only records the name; the load happens at the end of the frame or in LoadSceneNow. A later call
// before then replaces the earlier one, and an unknown name leaves both the scene and any pending
// load as they were.
void World::LoadScene(const std::string& name) {
    if (!scenes_.contains(name)) {
        Log::Error("Scene '" + name + "' does not exist; staying on '" + activeScene_ + "'");
        return;
    }
    pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
    LoadScene(name);
    ApplySceneLoad();
}

// Empties and rebuilds the scene root only; kept and overlay objects live on. A check that returns
// false drops the request before anything is torn down.
void World::ApplySceneLoad() {
    if (pendingScene_.empty()) return;
    // Taken out first, so a LoadScene called during the teardown or the build stays pending for
    // the next time instead of being wiped.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    const SceneEntry& entry = scenes_.at(name);
    if (entry.check && !entry.check()) return;
    while (sceneRoot_->ChildCount() > 0) DestroyNow(sceneRoot_->Child(sceneRoot_->ChildCount() - 1));
    activeScene_ = name;
    busyFrame_ = frame_;
    // A press begun in the old scene must not complete in the new one.
    pressed_.Reset();
    Log::Info("load scene " + name);
    BeginBatch();
    entry.build(*this);
    EndBatch();
}

void World::EndBatch() {
    // Batches nest, and only the outermost end creates components.
    if (--batch_ > 0) return;
    // Moved out because OnCreate may attach more components or open another batch, which would
    // change the list during the walk.
    auto pending = std::move(pendingCreate_);
    pendingCreate_.clear();
    for (auto& ref : pending)
        if (Component* c = ref.Get()) Created(*c);
}

void World::ComponentAttached(Component& component) {
    if (batch_ > 0) {
        pendingCreate_.emplace_back(&component);
    } else {
        Created(component);
    }
}

void World::Created(Component& c) {
    if (c.created_ || c.destroyed_) return;
    busyFrame_ = frame_;
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have destroyed, hidden or already shown the component, so its state is read
    // afresh.
    if (!c.destroyed_ && !c.shown_ && c.Visible()) Show(c);
}

void World::Show(Component& c) {
    busyFrame_ = frame_;
    c.shown_ = true;
    // Asks StartShown for a pass over the visible components; a component shown again after its
    // start needs none.
    if (!c.started_) startsPending_ = true;
    if (auto* control = dynamic_cast<Selectable*>(&c)) {
        MarkAppeared(*control);
        // A control that appears under the last press gets the repeat guard, so that a quick
        // second tap meant for what was there before does not press it.
        if (control->GetObject().WorldRect().Contains(lastPressAt_)) control->guard_ = kRepeatGuard;
    }
    c.OnShow();
}

void World::VisibilityChanged(Object& object, bool visible) {
    // The whole subtree: when hiding, `object` itself is already inactive; shown_ and Visible()
    // below pick the components whose visibility really changed.
    std::vector<Ref<Component>> components;
    CollectComponents(object, components, false);
    for (auto& ref : components) {
        Component* c = ref.Get();
        // Components not yet created are left out: Created shows them itself once their OnCreate
        // has run.
        if (!c || !c->created_ || c->destroyed_) continue;
        if (visible && !c->shown_ && c->Visible()) {
            Show(*c);
        } else if (!visible && c->shown_ && !c->Visible()) {
            busyFrame_ = frame_;
            c->shown_ = false;
            EndSequences(*c, true);
            c->OnHide();
            c->whileVisible_.clear();
        }
    }
}

std::vector<Ref<Component>> World::VisibleComponents() const {
    std::vector<Ref<Component>> components;
    for (Object* root : {sceneRoot_.get(), keptRoot_.get(), overlayRoot_.get()})
        CollectComponents(*root, components, true);
    return components;
}

// Works on a list taken beforehand and checks each entry again, since one callback may hide or
// destroy components that come later.
template <class F>
void World::ForEachComponent(F&& f) {
    for (auto& ref : VisibleComponents())
        if (Component* c = ref.Get(); c && c->created_ && c->Visible()) f(*c);
}

void World::StepFrame(double dt) {
    // In the background only real time moves; posted calls, input and sequences wait.
    if (background_) {
        realTime_ += dt;
        return;
    }
    ++frame_;
    deltaTime_ = dt;
    gameTime_ += dt;
    realTime_ += dt;
    // A wake time holds for one frame and has to be asked for again in the next.
    wakeAt_ = std::numeric_limits<double>::infinity();

    std::vector<std::function<void()>> posted;
    {
        // The lock covers only the swap. The calls run without it, so they can Post again, and
        // what they post waits for the next frame.
        std::lock_guard lock(postMutex_);
        posted.swap(posted_);
    }
    for (auto& call : posted) call();
    if (!posted.empty()) busyFrame_ = frame_;

    onInput.Raise();
    ProcessInput();

    // Gathered after input, so what a press has just shown takes part in this frame.
    std::vector<Ref<Component>> components = VisibleComponents();
    startsPending_ = false;
    // Every start comes before the first OnFrame, so components meet each other already started.
    for (auto& ref : components) Start(ref.Get());
    StartShown();
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c && c->started_ && c->Visible()) c->OnFrame();
    }

    ResumeDue();
    // What the frame's work showed (a page, a list's tiles) starts in it too, so it is whole when
    // the frame is drawn; its first every-frame call comes with the next frame.
    StartShown();

    // Moved out, so anything queued by OnHide or OnDestroy waits for the next frame.
    auto destroys = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : destroys) DestroyNow(ref.Get());
    ApplySceneLoad();
    // Cleared only after the destroys and the scene load, when the callbacks that might hold these
    // objects have returned.
    graveyard_.clear();
    // Entries are removed here rather than where they end, because ResumeDue and StartSequence
    // keep pointers to them while callbacks run.
    std::erase_if(sequences_, [](auto& r) { return r->ended; });
    input_.EndFrame();
    onFrameEnd.Raise();
}

void World::Advance(double seconds, double dt) {
    if (background_) return;  // game time stands still there
    // Ten steps of 0.1 from zero add up to slightly less than 1; without the epsilon, advancing
    // one second would run an eleventh frame.
    double end = gameTime_ + seconds - kTimeEpsilon;
    while (gameTime_ < end) StepFrame(dt);
}

void World::SetFocus(bool hasFocus) {
    busyFrame_ = frame_;
    ForEachComponent([&](Component& c) { c.OnFocus(hasFocus); });
}

// Focus is lost before OnBackground and regained after OnForeground. A repeated call returns
// early, so each pair is told once.
void World::EnterBackground() {
    if (background_) return;
    SetFocus(false);
    background_ = true;
    ForEachComponent([](Component& c) { c.OnBackground(); });
    onBackground.Raise();
}

void World::EnterForeground() {
    if (!background_) return;
    background_ = false;
    ForEachComponent([](Component& c) { c.OnForeground(); });
    SetFocus(true);
}

const Prefab* World::LoadTemplate(const std::string& path) const {
    auto found = templates_.find(path);
    if (found != templates_.end()) return &found->second;
    Log::Error("no template at " + path);
    return nullptr;
}

void World::PassRealTime(double seconds) { realTime_ += seconds; }

void World::RunQuit() {
    if (quitRun_) return;
    quitRun_ = true;
    ForEachComponent([](Component& c) { c.OnQuit(); });
    onQuit.Raise();
}

// The lock lets other threads call this. The wake-up function runs while it is held, so it must
// not call Post, SetWakeUp or FramesUntilDue.
void World::Post(std::function<void()> call) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(call));
    if (wake_) wake_();
}

void World::SetWakeUp(std::function<void()> wake) {
    std::lock_guard lock(postMutex_);
    wake_ = std::move(wake);
}

// Returns how many frames may be skipped: 0 means the next one must be stepped, and -1 that
// nothing timed is waiting.
std::int64_t World::FramesUntilDue(double dt) const {
    if (background_ || QuietFrames() < 2) return 0;
    {
        std::lock_guard lock(postMutex_);
        if (!posted_.empty()) return 0;
    }
    if (!queuedPresses_.empty() || !pendingScene_.empty() || !pendingDestroy_.empty()) return 0;
    std::int64_t frames = -1;
    // `ahead`: frames after this one until the one that has work. One frame short of it: the
    // clocks add up frame by frame, so the due frame is never passed.
    auto due = [&frames](std::int64_t ahead) {
        // At frame 100 with work due at 110, `ahead` is 10 and 8 frames are free; 109 and 110 are
        // then stepped normally. A result of 0 ends the search, as nothing can be lower.
        const std::int64_t free = std::max<std::int64_t>(0, ahead - 2);
        frames = frames < 0 ? free : std::min(frames, free);
        return frames == 0;
    };
    auto aheadUntil = [dt](double at, double now) {
        // Something already overdue counts as due in the next frame.
        return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil((at - now) / dt)));
    };
    if (std::isfinite(wakeAt_) && due(aheadUntil(wakeAt_, realTime_))) return 0;
    for (const auto& r : sequences_) {
        if (r->ended || !r->handle) continue;
        const Sequence::promise_type& p = r->handle.promise();
        const std::int64_t ahead = p.byFrames
                                       ? std::max<std::int64_t>(1, p.dueFrame - frame_)
                                       : aheadUntil(p.due, p.clock == Clock::Game ? gameTime_ : realTime_);
        if (due(ahead)) return 0;
    }
    // An animating component needs every frame, whatever the timers allow.
    for (const auto& ref : VisibleComponents())
        if (const Component* c = ref.Get(); c && c->started_ && c->Visible() && c->Animating()) return 0;
    return frames;
}

void World::Start(Component* c) {
    if (!c || !c->created_ || c->started_ || !c->Visible()) return;
    busyFrame_ = frame_;
    // Set before OnStart, so a nested pass cannot start the component twice. One that is hidden
    // keeps its start for when it is first visible.
    c->started_ = true;
    c->OnStart();
}

void World::StartShown() {
    // Bounded: starts that keep showing new components each time would otherwise never end.
    for (int pass = 0; pass < kStartPasses && startsPending_; ++pass) {
        // Cleared before the pass, so a Show during it asks for another. What the last permitted
        // pass leaves over is picked up by the next frame, which tries all visible components.
        startsPending_ = false;
        for (auto& ref : VisibleComponents()) Start(ref.Get());
    }
}

bool World::Readying() const {
    for (const auto& ref : VisibleComponents())
        if (const Component* c = ref.Get(); c && c->created_ && c->Visible() && c->Readying()) return true;
    return false;
}

void World::SkipQuietFrames(std::int64_t frames, double dt) {
    if (background_) return;
    // Adds dt frame by frame, as StepFrame does: one multiplication could round differently and
    // shift what is due. No callbacks or sequences run, so `frames` must not exceed what
    // FramesUntilDue returned.
    for (std::int64_t i = 0; i < frames; ++i) {
        ++frame_;
        gameTime_ += dt;
        realTime_ += dt;
    }
    deltaTime_ = dt;
}

void World::QueuePress(Selectable* control) { queuedPresses_.emplace_back(control); }

void World::ProcessInput() {
    // Moved out, so presses queued by a listener wait for the next frame.
    auto presses = std::move(queuedPresses_);
    queuedPresses_.clear();
    if (!presses.empty() || input_.PointerDown() || input_.PointerUp() || input_.PointerHeld() ||
        input_.TouchCount() > 0 || input_.ScrollDelta() != 0 || input_.BackKeyDown())
        busyFrame_ = frame_;
    for (auto& ref : presses) {
        Selectable* s = ref.Get();
        // Checked just before each press, because an earlier one in the same list may have hidden,
        // disabled or covered this control.
        if (!s || !s->Visible() || !s->interactable || PressGuarded(*s) || CoveredBy(*s)) continue;
        // Recorded before Press, so that Show can compare the controls this press brings up with
        // its place.
        lastPressAt_ = s->GetObject().WorldRect().Center();
        selected_ = &s->GetObject();
        s->Press();
    }
    if (input_.PointerDown()) {
        // Going down only remembers the control. The press comes on release, and only if the same
        // control is still visible, interactable and under the pointer; sliding off cancels it.
        lastPressAt_ = ScreenToCanvas(input_.PointerPosition());
        Selectable* hit = HitTest(lastPressAt_);
        pressed_ = hit && !PressGuarded(*hit) && !CoveredBy(*hit) ? hit : nullptr;
    }
    if (input_.PointerUp()) {
        Selectable* s = pressed_.Get();
        pressed_.Reset();
        if (s && s->Visible() && s->interactable && HitTest(ScreenToCanvas(input_.PointerPosition())) == s) {
            selected_ = &s->GetObject();
            s->Press();
        }
    }
}

namespace {
void DrawOrder(Object& object, Vec2 point, std::vector<Object*>& out) {
    if (!object.ActiveSelf()) return;
    // A scroll view clips its content, so a point outside it rules out the whole subtree. Other
    // objects are listed even when they miss the point, since a child may reach beyond its parent.
    if (object.GetComponent<ScrollView>() && !object.WorldRect().Contains(point)) return;
    out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawOrder(*object.Child(i), point, out);
}
}  // namespace

std::vector<Object*> World::DrawOrderAt(Vec2 point) const {
    std::vector<Object*> order;
    for (Object* root : Roots()) DrawOrder(*root, point, order);
    return order;
}

namespace {
// Visible objects in drawing order, each after its parent and before its later siblings.
void DrawOrder(Object& object, std::vector<Object*>& out) {
    if (!object.ActiveSelf()) return;
    out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawOrder(*object.Child(i), out);
}
}  // namespace

// Returns the topmost modal drawn over the control, or null. In the order A, modal, B, the control
// A is covered by the modal, while B, drawn after it, is not.
Object* World::CoveredBy(const Selectable& control) const {
    std::vector<Object*> order;
    for (Object* root : Roots()) DrawOrder(*root, order);
    // A modal's own controls come after it in this order, so only what is drawn before the
    // topmost one lies under it.
    bool seen = false;
    Object* modal = nullptr;
    for (Object* o : order) {
        seen = seen || o == &control.GetObject();
        if (seen && o->GetComponent<Modal>()) modal = o;
    }
    return modal;
}

// Searches from the topmost object down, and the first one that holds the point and takes taps
// decides. A picture inside a button leads up to that button; a disabled control or a plain
// background gives null yet still blocks what lies beneath.
Selectable* World::HitTest(Vec2 point) const {
    std::vector<Object*> order = DrawOrderAt(point);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Object* o = *it;
        Selectable* own = o->GetComponent<Selectable>();
        Image* image = o->GetComponent<Image>();
        if (!own && !(image && image->blocksTaps)) continue;
        if (!o->WorldRect().Contains(point)) continue;
        for (Object* up = o; up; up = up->Parent())
            if (Selectable* s = up->GetComponent<Selectable>()) return s->interactable ? s : nullptr;
        return nullptr;
    }
    return nullptr;
}

// The smaller ratio lets the whole canvas fit. A 1440 x 2400 screen without a band gives
// min(1.333, 1.25) = 1.25, and CanvasOrigin then centres it with 45 pixels left on each side.
float World::CanvasScale() const {
    return std::min(screenSize_.x / kCanvasWidth, AboveBand() / kCanvasHeight);
}

// A negative band counts as none, and one taller than the screen leaves a height of 0.
float World::AboveBand() const { return std::max(0.0f, screenSize_.y - std::max(0.0f, bottomBand_)); }

Vec2 World::CanvasOrigin() const {
    float s = CanvasScale();
    return {(screenSize_.x - kCanvasWidth * s) / 2, (AboveBand() - kCanvasHeight * s) / 2};
}

// Screen y grows downward and canvas y upward, hence the flip: on that 1440 x 2400 screen, pixel
// (45, 0) is canvas (0, 1920).
Vec2 World::ScreenToCanvas(Vec2 screen) const {
    float s = CanvasScale();
    Vec2 origin = CanvasOrigin();
    return {(screen.x - origin.x) / s, kCanvasHeight - (screen.y - origin.y) / s};
}

Rect World::CanvasToScreen(const Rect& canvas) const {
    float s = CanvasScale();
    Vec2 origin = CanvasOrigin();
    // The flip swaps the vertical edges: the canvas top, max.y, becomes the smaller screen y.
    return {{origin.x + canvas.min.x * s, origin.y + (kCanvasHeight - canvas.max.y) * s},
            {origin.x + canvas.max.x * s, origin.y + (kCanvasHeight - canvas.min.y) * s}};
}

// Takes over the coroutine and runs it at once to its first wait, inside this call. From here on
// the world must destroy the handle itself.
void World::StartSequence(Component& owner, Sequence sequence, bool endsOnHide) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return;
    // A sequence meant to end on hiding would miss that moment if its owner were hidden already,
    // so it is refused and freed.
    if (owner.destroyed_ || (endsOnHide && !owner.Visible())) {
        Log::Error("timed sequence not started: object '" + owner.GetObject().Name() + "' is hidden");
        handle.destroy();
        return;
    }
    handle.promise().world = this;
    auto running = std::make_unique<Running>(Running{&owner, handle, endsOnHide});
    Running* r = running.get();
    sequences_.push_back(std::move(running));
    busyFrame_ = frame_;
    // While this is set, EndSequences only marks the entry, as a coroutine must not be destroyed
    // while it runs. If the body hides or destroys its own owner, the cleanup below frees it after
    // it suspends.
    r->running = true;
    handle.resume();
    r->running = false;
    if (handle.done() || r->ended) {
        handle.destroy();
        r->handle = {};
        r->ended = true;
    }
}

void World::EndSequences(Component& owner, bool hiding) {
    for (auto& r : sequences_) {
        // When hiding, sequences not bound to visibility carry on; on destruction all of the
        // owner's end.
        if (r->owner != &owner || r->ended || (hiding && !r->endsOnHide)) continue;
        r->ended = true;
        if (!r->running) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

bool World::Due(const Sequence::promise_type& p) const {
    if (p.byFrames) return frame_ >= p.dueFrame;
    // A timed wait lasts until at least the next frame, even with a length of zero, so a loop of
    // such waits cannot spin within one frame.
    if (frame_ <= p.suspendedFrame) return false;
    double now = p.clock == Clock::Game ? gameTime_ : realTime_;
    return now + kTimeEpsilon >= p.due;
}

void World::ResumeDue() {
    // The count is fixed first: sequences started by a resumed one have already run their first
    // part and wait for a later frame. Indexing stays valid when they make the vector grow.
    std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running* r = sequences_[i].get();
        if (r->ended || !Due(r->handle.promise())) continue;
        busyFrame_ = frame_;
        if (!r->handle.promise().byFrames) r->handle.promise().resumedFrame = frame_;
        r->running = true;
        r->handle.resume();
        r->running = false;
        if (r->handle.done() || r->ended) {
            r->handle.destroy();
            r->handle = {};
            r->ended = true;
        }
    }
}

}  // namespace engine
