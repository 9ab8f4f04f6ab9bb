/*
 * Plays an ad SDK inside the game: loads finish after a configured delay, and ads are drawn as
 * ordinary objects on the world's overlay. Ads enter themselves in the network's live list, and
 * Update ticks them, which finishes a due load or moves a shown ad on. Handlers run inside those
 * calls and may create or destroy ads, so state is changed before a handler is raised. Times are
 * the world's real time, and Update asks the world to wake for the next one due. Callers own the
 * ads; the network keeps plain pointers.
 */
#include "platform/simulated_ad_network.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "platform/services.hpp"

namespace platform {

using engine::RectTransform;

namespace {
constexpr engine::Color kAdBackdrop{18, 22, 30, 245};
constexpr engine::Color kAdLabel{255, 214, 102, 255};
constexpr engine::Color kAdButton{90, 104, 130, 255};

// The size goes into both fontSize and maxSize. The label belongs to the new child object, so the
// returned pointer is good while that object lives.
engine::Label* AddLabel(engine::Object* parent, const std::string& name, const std::string& text,
                        const RectTransform& layout, int size) {
    engine::Object* o = parent->GetWorld().CreateObject(name, parent);
    o->layout = layout;
    auto* label = o->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->maxSize = size;
    label->color = kAdLabel;
    return label;
}

// The caption is a child stretched over the button, so hiding or destroying the button takes it
// along. The press handler usually captures an ad, which must therefore outlive the button.
engine::Object* AddButton(engine::Object* parent, const std::string& name, const std::string& text,
                          const RectTransform& layout, std::function<void()> press) {
    engine::Object* o = parent->GetWorld().CreateObject(name, parent);
    o->layout = layout;
    o->AddComponent<engine::Image>()->color = kAdButton;
    o->AddComponent<engine::Button>()->AddListener(std::move(press));
    AddLabel(o, "Text", text, RectTransform::Stretch(), 40);
    return o;
}
}  // namespace

// Every simulated object: knows its network while both live, and finishes one load at a time
// (a second load while one is in flight restarts the wait).
class SimulatedAdNetwork::Ad {
public:
    Ad(SimulatedAdNetwork& network, std::string unitId) : network_(&network), unitId_(std::move(unitId)) {
        network_->Register(this);
    }
    // After Forget the pointer is null, so an ad that outlives its network doesn't touch it here.
    virtual ~Ad() {
        if (network_) network_->Unregister(this);
    }
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    // The network is gone (Forget) or this object is done with it (Detach).
    void Forget() { network_ = nullptr; }
    // Leaves the network's list, so no more ticks arrive, and later loads are ignored. A second
    // call does nothing.
    void Detach() {
        if (network_) network_->Unregister(this);
        network_ = nullptr;
    }
    // With a delay of 2, a load started at 10 is due at 12; another started at 11 moves that to
    // 13. An ad already loaded stops being ready until the new load succeeds.
    void StartLoad() {
        if (!network_) return;
        loadDue_ = network_->Now() + network_->config_.delay;
        loading_ = true;
        loaded_ = false;
    }
    // True when a load finished, whose handlers may have left work for the next frame.
    bool Tick(double now) {
        // The small tolerance keeps a wake-up at the due time from missing it through rounding,
        // which would cost another frame.
        if (loading_ && now + 1e-9 >= loadDue_) {
            // Cleared before the handlers run, so a handler may start the next load and that load
            // stays pending.
            loading_ = false;
            std::string error = network_->Outcome(unitId_);
            loaded_ = error.empty();
            if (loaded_) {
                Loaded();
            } else {
                Failed(error);
            }
            return true;  // the handler may have destroyed this object
        }
        Showing(now);
        return false;
    }
    // The real time this ad next has something to do in a Tick (infinity: nothing).
    virtual double NextDue(double now) const {
        (void)now;
        // The due time may already be past; Update then asks for a wake-up at once.
        return loading_ ? loadDue_ : kNever;
    }
    virtual void Loaded() = 0;
    virtual void Failed(const std::string& message) = 0;
    virtual void Showing(double) {}
    virtual bool PressClose() { return false; }
    virtual bool FullScreenUp() const { return false; }
    // The address of the public interface part. With two base classes it can differ from the Ad
    // pointer, and callers compare it with the interface pointer they hold.
    virtual const void* Identity() const = 0;

protected:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    SimulatedAdNetwork* network_;
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
    double loadDue_ = 0;
};

namespace {

// A handler nobody has set is skipped, as calling an empty std::function throws.
template <class T>
void Raise(const std::function<T>& f) {
    if (f) f();
}

}  // namespace

using MakeOverlayFn = std::function<engine::Object*(const std::string&, const std::string&)>;

// A full-screen test ad: shown over everything until its close control is pressed.
class SimFullScreenAd : public SimulatedAdNetwork::Ad {
public:
    SimFullScreenAd(SimulatedAdNetwork& n, std::string unit, engine::World& world, MakeOverlayFn make)
        : Ad(n, std::move(unit)), world_(world), make_(std::move(make)) {}
    // Destroyed at once rather than at the end of the frame, because the overlay's buttons hold
    // handlers that point to this ad.
    ~SimFullScreenAd() override { TakeDown(true); }
    bool FullScreenUp() const override { return up_; }

protected:
    // The overlay for a loaded ad when nothing else covers the screen; nullptr otherwise. An ad
    // is shown once: its owner loads a fresh one (or this one again).
    engine::Object* PutUp(const std::string& name, const std::string& title) {
        // Refuses when there is no finished load, when the network is gone, or when a full-screen
        // ad, this one included, is already up. The network check also guards make_, whose lambda
        // uses the network.
        if (!loaded_ || !network_ || network_->ShowingAd()) return nullptr;
        loaded_ = false;
        // Set before the overlay is built, so ShowingAd reports this ad from here on and a second
        // one can't be put up.
        up_ = true;
        shownAt_ = world_.RealTime();
        // A press under way belongs to the screen the ad now hides: it ends here, acting on
        // nothing, so neither the control it began on nor the ad takes half of it.
        world_.CancelPointerPress();
        engine::Object* o = make_(name, title);
        overlay_ = o;
        return o;
    }
    // A press takes it down at the end of the frame, since the pressed control goes with it.
    void TakeDown(bool now) {
        // The ad counts as down straight away, even when its overlay lasts until the end of the
        // frame, so another may be shown in the meantime.
        up_ = false;
        if (engine::Object* o = overlay_.Get()) now ? world_.DestroyNow(o) : world_.Destroy(o);
        overlay_.Reset();
    }
    double shownAt_ = 0;

private:
    engine::World& world_;
    MakeOverlayFn make_;
    engine::Ref<engine::Object> overlay_;
    bool up_ = false;
};

class SimInterstitial final : public InterstitialAd, public SimFullScreenAd {
public:
    using SimFullScreenAd::SimFullScreenAd;

    void LoadAd(const AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        engine::Object* o = PutUp("adInterstitial", "Test Ad: interstitial");
        if (!o) return;
        close_ = AddButton(o, "btnCloseAd", "Close test ad",
                           RectTransform::Box({1, 1}, {-200, -120}, {340, 120}), [this] { Close(); });
        // Starts hidden; Showing reveals it once the minimum time has passed.
        close_->SetActive(false);
        // Raised last, when the overlay and its button are complete, so the handler may already
        // ask for the ad's state.
        Raise(OnAdOpening);
    }
    void Loaded() override { Raise(OnAdLoaded); }
    void Failed(const std::string& message) override {
        if (OnAdFailedToLoad) OnAdFailedToLoad(message);
    }
    // The ActiveSelf test makes this a single change per showing; later ticks find the button
    // visible and do nothing.
    void Showing(double now) override {
        if (FullScreenUp() && close_ && !close_->ActiveSelf() &&
            now + 1e-9 >= shownAt_ + SimulatedAdNetwork::kInterstitialCloseAfter)
            close_->SetActive(true);
    }
    // While the close button is hidden, its reveal is something to wake for. Afterwards a pending
    // load is the one thing left, and without one the result is infinity.
    double NextDue(double now) const override {
        const bool closeHidden = FullScreenUp() && close_ && !close_->ActiveSelf();
        return std::min(Ad::NextDue(now),
                        closeHidden ? shownAt_ + SimulatedAdNetwork::kInterstitialCloseAfter : kNever);
    }
    // False while the button is still hidden, so the back key can't close the ad sooner than a tap
    // could.
    bool PressClose() override {
        if (!FullScreenUp() || !close_ || !close_->ActiveSelf()) return false;
        Close();
        return true;
    }
    const void* Identity() const override { return static_cast<const InterstitialAd*>(this); }

private:
    // The button goes with the overlay, so its pointer is dropped first. OnAdClosed comes last: by
    // then the ad is down, and the handler may load it again or show another.
    void Close() {
        close_ = nullptr;
        TakeDown(false);
        Raise(OnAdClosed);
    }
    // Borrowed from the overlay, which owns the button; null while no ad is up.
    engine::Object* close_ = nullptr;
};

class SimRewarded final : public RewardedAd, public SimFullScreenAd {
public:
    using SimFullScreenAd::SimFullScreenAd;

    void LoadAd(const AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        engine::Object* o = PutUp("adRewarded", "Test Ad: rewarded video");
        if (!o) return;
        // The same object can be loaded and shown again, so the last showing's reward must not
        // carry over.
        earned_ = false;
        countdown_ =
            AddLabel(o, "txtCountdown", "", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {900, 160}), 60);
        // Fills in the text now, so the first frame doesn't show an empty countdown.
        Count(shownAt_);
        // Skip and close share one place on the screen, and one of them is active at a time: skip
        // until the payout, close after it.
        skip_ = AddButton(o, "btnSkipAd", "Skip (no reward)",
                          RectTransform::Box({1, 1}, {-220, -120}, {380, 120}), [this] { Close(); });
        close_ = AddButton(o, "btnCloseAd", "Close test ad",
                           RectTransform::Box({1, 1}, {-220, -120}, {380, 120}), [this] { Close(); });
        close_->SetActive(false);
        Raise(OnAdOpening);
    }
    void Loaded() override { Raise(OnAdLoaded); }
    // A failed load raises nothing here; the owner sees it by IsLoaded staying false.
    void Failed(const std::string&) override {}
    void Showing(double now) override {
        if (!FullScreenUp() || earned_) return;
        Count(now);
        if (now + 1e-9 >= shownAt_ + SimulatedAdNetwork::kRewardedCountdown) {
            // Set before the handler is called, so RewardEarned already answers true inside it and
            // later ticks can't pay twice. The handler comes last, after the controls have been
            // swapped, because it may close the ad.
            earned_ = true;
            skip_->SetActive(false);
            close_->SetActive(true);
            countdown_->text = "Reward earned";
            if (OnUserEarnedReward) OnUserEarnedReward(10);
        }
    }
    // The countdown's next whole second, down to the payout.
    double NextDue(double now) const override {
        if (!FullScreenUp() || earned_) return Ad::NextDue(now);
        const double elapsed = std::max(0.0, now - shownAt_);
        // Shown at 100 and asked at 102.3, 2.3 s have passed, so the next change is at 3 s and the
        // result is 103. The tolerance counts 2.9999999999 as 3 and moves on to 4, rather than
        // waking again for a second already drawn. min stops it at the payout.
        const double tick =
            std::min(SimulatedAdNetwork::kRewardedCountdown, std::floor(elapsed + 1e-9) + 1.0);
        return std::min(Ad::NextDue(now), shownAt_ + tick);
    }
    // Works during the countdown too, where it does what Skip does: the ad closes without a
    // reward.
    bool PressClose() override {
        if (!FullScreenUp()) return false;
        Close();
        return true;
    }
    const void* Identity() const override { return static_cast<const RewardedAd*>(this); }
    bool Earned() const { return earned_; }

private:
    void Count(double now) {
        double left = std::max(0.0, shownAt_ + SimulatedAdNetwork::kRewardedCountdown - now);
        // Rounds up, so 2.3 s left reads as 3. Taking the tolerance off first makes 2.0000000001
        // read as 2 and not 3.
        countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left - 1e-9))) + " s";
    }
    // Shared by both buttons and the back key. OnAdClosed is raised with or without a reward; the
    // payout comes from Showing alone.
    void Close() {
        skip_ = close_ = nullptr;
        countdown_ = nullptr;
        TakeDown(false);
        Raise(OnAdClosed);
    }
    engine::Object* skip_ = nullptr;
    engine::Object* close_ = nullptr;
    engine::Label* countdown_ = nullptr;
    bool earned_ = false;
};

class SimBanner final : public BannerView, public SimulatedAdNetwork::Ad {
public:
    // Where the strip sits, in screen pixels: at the bottom centre of the screen as it is at
    // each frame, or at a fixed top-left corner.
    struct Placement {
        bool bottom = true;
        engine::Vec2 corner;
        float width = 0, height = 0;
    };
    SimBanner(SimulatedAdNetwork& n, std::string unit, engine::World& world, Placement placement)
        : Ad(n, std::move(unit)), world_(world), placement_(placement) {}
    ~SimBanner() override { Destroy(); }

    void LoadAd(const AdRequest&) override { StartLoad(); }
    // Before a load has finished this just records the wish, and Loaded puts the strip up. Hide
    // before then cancels it the same way.
    void Show() override {
        shown_ = true;
        Place();
    }
    void Hide() override {
        shown_ = false;
        Place();
    }
    // Safe to repeat, as the destructor does after an explicit call: the second time there is no
    // strip and shown_ is false, so a band another banner has since reserved isn't reset.
    void Destroy() override {
        if (engine::Object* o = strip_.Get()) world_.DestroyNow(o);
        if (strip_ || shown_) world_.SetBottomBand(0);
        strip_.Reset();
        shown_ = false;
        Detach();
    }
    float GetWidthInPixels() const override { return placement_.width; }
    float GetHeightInPixels() const override { return placement_.height; }
    void Loaded() override {
        // Placed before the handler runs, so the handler finds the strip on screen if Show was
        // called earlier.
        Place();
        Raise(OnAdLoaded);
    }
    void Failed(const std::string& message) override {
        if (OnAdFailedToLoad) OnAdFailedToLoad(message);
    }
    // The screen may have changed size since the last frame.
    void Showing(double) override {
        if (OnScreen()) Place();
    }
    const void* Identity() const override { return static_cast<const BannerView*>(this); }
    bool OnScreen() const { return strip_ && strip_->ActiveSelf(); }

private:
    // The strip exists once a load succeeded; it is on screen between Show and Hide. While it is,
    // the screen keeps the band from its top edge down for it, so the game's layout sits above.
    void Place() {
        if (!loaded_) return;
        if (!strip_) {
            engine::Object* o = world_.CreateObject("adBanner", world_.Overlay());
            // Anchors and pivot sit at the parent's zero corner, so the offsets set below are
            // plain canvas coordinates.
            o->layout.anchorMin = o->layout.anchorMax = {0, 0};
            o->layout.pivot = {0, 0};
            o->AddComponent<engine::Image>()->color = kAdBackdrop;  // a tap on it presses nothing below
            AddLabel(o, "Text", "Test Ad: banner", RectTransform::Stretch(), 36);
            strip_ = o;
        }
        strip_->SetActive(shown_);
        if (!shown_) {
            world_.SetBottomBand(0);
            return;
        }
        engine::Vec2 screen = world_.ScreenSize();
        const float w = placement_.width, h = placement_.height;
        // Screen y grows downwards here. On a 1080 by 1920 screen a 1080 by 162 bottom strip gets
        // left 0 and top 1758.
        const float left = placement_.bottom ? (screen.x - w) * 0.5f : placement_.corner.x;
        const float top = placement_.bottom ? screen.y - h : placement_.corner.y;
        // The band runs from the strip's top edge to the bottom of the screen, gap included: a 162
        // high strip fixed at y 1500 on a 1920 screen reserves 420. The clamp covers corners above
        // or below the screen.
        world_.SetBottomBand(std::clamp(screen.y - top, 0.0f, screen.y));
        engine::Vec2 a = world_.ScreenToCanvas({left, top + h}), b = world_.ScreenToCanvas({left + w, top});
        // Converting can swap which corner has the smaller value, so the minimum and maximum are
        // taken for each axis.
        strip_->layout.offsetMin = {std::min(a.x, b.x), std::min(a.y, b.y)};
        strip_->layout.offsetMax = {std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    engine::World& world_;
    Placement placement_;
    bool shown_ = false;
    engine::Ref<engine::Object> strip_;
};

class SimNativeAd final : public NativeAd {
public:
    explicit SimNativeAd(int serial) : serial_(serial) {}
    std::string GetIconTexture() const override { return "ads/test-icon.png"; }
    std::string GetAdChoicesLogoTexture() const override { return "ads/test-adchoices.png"; }
    std::string GetHeadlineText() const override {
        return "Test Ad " + std::to_string(serial_) + ": Lanternfield Puzzles";
    }
    std::string GetCallToActionText() const override { return "Install (test)"; }
    std::string GetAdvertiserText() const override { return "Test advertiser"; }
    // The Register calls accept whatever object they are given and keep no hold on it.
    bool RegisterIconImageGameObject(engine::Object&) override { return true; }
    bool RegisterAdChoicesLogoGameObject(engine::Object&) override { return true; }
    bool RegisterHeadlineTextGameObject(engine::Object&) override { return true; }
    bool RegisterCallToActionGameObject(engine::Object&) override { return true; }
    bool RegisterAdvertiserTextGameObject(engine::Object&) override { return true; }

private:
    int serial_;
};

class SimNativeLoader final : public NativeAdLoader, public SimulatedAdNetwork::Ad {
public:
    // The counter is the network's own and shared by its loaders, so ad numbers run on across
    // them. It is touched in Loaded, which the network's Update drives, so a loader left behind by
    // its network doesn't reach it.
    SimNativeLoader(SimulatedAdNetwork& n, std::string unit, int& serial)
        : Ad(n, std::move(unit)), serial_(serial) {}
    void LoadAd(const AdRequest&) override { StartLoad(); }
    void Loaded() override {
        // The number moves on only when a handler is there to take the ad. Each load gives a new
        // object, shared with whoever keeps it.
        if (OnNativeAdLoaded) OnNativeAdLoaded(std::make_shared<SimNativeAd>(++serial_));
    }
    void Failed(const std::string& message) override {
        if (OnAdFailedToLoad) OnAdFailedToLoad(message);
    }
    const void* Identity() const override { return static_cast<const NativeAdLoader*>(this); }

private:
    int& serial_;
};

// The seed is read from config_, since the parameter has been moved from; config_ must therefore
// be declared before random_.
SimulatedAdNetwork::SimulatedAdNetwork(engine::World& world, AdNetworkConfig config)
    : world_(world), config_(std::move(config)), random_(config_.seed) {}

// Ads may outlive the network. Clearing their back pointers turns their later loads, shows and
// unregistering into no-ops.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    for (Ad* ad : live_) ad->Forget();
}

void SimulatedAdNetwork::Unregister(Ad* ad) {
    live_.erase(std::remove(live_.begin(), live_.end(), ad), live_.end());
    if (showing_ == ad) showing_ = nullptr;
}

double SimulatedAdNetwork::Now() const { return world_.RealTime(); }

// A listed unit fails without a draw, and so does a fill of 1 or more skip it, so neither moves
// the random sequence on. Draws run from 0 up to but not including 1: with a fill of 0.7, a draw
// of 0.7 is no fill and 0.69 is not.
std::string SimulatedAdNetwork::Outcome(const std::string& unitId) {
    if (config_.failingUnits.contains(unitId))
        return "Simulated failure: the unit " + unitId + " is set to fail";
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    if (config_.fill < 1.0 && draw(random_) >= config_.fill) return "Simulated no fill";
    return "";
}

void SimulatedAdNetwork::Update() {
    if (!initialised_.empty()) {
        // Taken out before the calls, so a callback that calls Initialize again queues for the
        // next update instead of changing the list being walked.
        auto calls = std::move(initialised_);
        initialised_.clear();
        for (auto& call : calls)
            if (call) call();
    }
    double now = Now();
    // A handler may create or destroy ads; tick only those still alive.
    std::vector<Ad*> ads = live_;
    bool finished = false;
    // The live list is searched again before each tick, since an earlier handler may have
    // destroyed this ad. Tick stands left of the ||, or one finished load would keep the remaining
    // ads from being ticked.
    for (Ad* ad : ads)
        if (std::find(live_.begin(), live_.end(), ad) != live_.end()) finished = ad->Tick(now) || finished;
    // A window asleep between frames wakes when a load finishes or a shown ad moves on, and once
    // more after a load, for what polls the slot it filled.
    double due = initialised_.empty() && !finished ? std::numeric_limits<double>::infinity() : now;
    // Reads the live list afresh, so loads started by this update's handlers count as well. With
    // nothing due the result stays infinite and no wake-up is asked for.
    for (const Ad* ad : live_) due = std::min(due, ad->NextDue(now));
    if (std::isfinite(due)) world_.WakeAt(due);
}

// The back key is taken only while a full-screen ad is up, and taken even if the ad can't be
// closed yet, so that it doesn't reach the game underneath.
void SimulatedAdNetwork::TakeInput() {
    if (!ShowingAd()) return;
    if (world_.GetInput().TakeBackKey()) PressClose();
}

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
    ++initialisations_;
    initialised_.push_back(std::move(onComplete));  // reported on the next update, as an SDK would
}

AdSize SimulatedAdNetwork::PortraitAnchoredAdaptiveBannerAdSize(int widthDp) const {
    // Our rule: the strip is the full width and about a seventh as tall, from 50 to 90 dp.
    int height = static_cast<int>(std::lround(widthDp * 0.15));
    // 320 dp gives 48, raised to 50; 360 gives 54; 800 gives 120, cut to 90.
    return {widthDp, std::clamp(height, 50, 90)};
}

std::unique_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                                 AdPosition) {
    // One dp is one pixel at 160 dpi. At 480 dpi the factor is 3, and a 360 by 54 banner becomes
    // 1080 by 162 pixels. The position argument isn't read: this overload places at the bottom
    // centre.
    float d = Services::GetDevice().Display().dpi / 160.0f;
    return std::make_unique<SimBanner>(*this, unitId, world_,
                                       SimBanner::Placement{true, {}, size.width * d, size.height * d});
}

// The corner is given in dp like the size and scaled by the same factor, so y 100 at 480 dpi is
// pixel 300.
std::unique_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                                 int x, int y) {
    float d = Services::GetDevice().Display().dpi / 160.0f;
    return std::make_unique<SimBanner>(
        *this, unitId, world_, SimBanner::Placement{false, {x * d, y * d}, size.width * d, size.height * d});
}

engine::Object* SimulatedAdNetwork::MakeOverlay(const std::string& name, const std::string& title) {
    engine::Object* o = world_.CreateObject(name, world_.Overlay());
    o->layout = RectTransform::Stretch();
    o->AddComponent<engine::Image>()->color = kAdBackdrop;  // covers the screen and keeps its taps
    AddLabel(o, "txtTestAd", title, RectTransform::Box({0.5f, 1}, {0, -400}, {980, 140}), 64);
    AddLabel(o, "txtTestNote", "This is a test ad from the simulated ad network.",
             RectTransform::Box({0.5f, 1}, {0, -560}, {980, 100}), 36);
    return o;
}

std::unique_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitialAd(const std::string& unitId) {
    auto ad = std::make_unique<SimInterstitial>(
        *this, unitId, world_,
        [this](const std::string& n, const std::string& t) { return MakeOverlay(n, t); });
    return ad;
}

std::unique_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& unitId) {
    return std::make_unique<SimRewarded>(
        *this, unitId, world_,
        [this](const std::string& n, const std::string& t) { return MakeOverlay(n, t); });
}

std::unique_ptr<NativeAdLoader> SimulatedAdNetwork::CreateNativeAdLoader(const std::string& unitId) {
    return std::make_unique<SimNativeLoader>(*this, unitId, nativeSerial_);
}

// PutUp refuses while this finds an ad, so at most one is up and the order of the list doesn't
// matter.
const void* SimulatedAdNetwork::ShowingAd() const {
    for (Ad* ad : live_)
        if (ad->FullScreenUp()) return ad->Identity();
    return nullptr;
}

bool SimulatedAdNetwork::ShowingRewarded() const {
    for (Ad* ad : live_)
        if (ad->FullScreenUp() && dynamic_cast<SimRewarded*>(ad)) return true;
    return false;
}

// True from the payout until the ad closes. The reward flag itself lasts until the next Show,
// hence the test that the ad is still up.
bool SimulatedAdNetwork::RewardEarned() const {
    for (Ad* ad : live_)
        if (auto* r = dynamic_cast<SimRewarded*>(ad); r && r->FullScreenUp() && r->Earned()) return true;
    return false;
}

bool SimulatedAdNetwork::BannerShown() const {
    for (Ad* ad : live_)
        if (auto* b = dynamic_cast<SimBanner*>(ad); b && b->OnScreen()) return true;
    return false;
}

// Returns right after the press that worked: its OnAdClosed handler may have changed the live
// list, and going on with the loop would use a stale iterator.
bool SimulatedAdNetwork::PressClose() {
    for (Ad* ad : live_)
        if (ad->PressClose()) return true;
    return false;
}

}  // namespace platform
