#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "platform/ads_sdk.hpp"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace platform {

// How the simulated network behaves; the command line sets it (--ad-fill, --ad-delay,
// --ad-fail-unit).
struct AdNetworkConfig {
    double fill = 1.0;   // chance that a load succeeds, 0 to 1
    double delay = 0.5;  // seconds of real time a load takes
    std::set<std::string> failingUnits;
    std::uint32_t seed = 2026;
};

// Our stand-in for the ads SDK: loads finish after the configured delay on the real-time clock
// and fail by chance or always for a listed unit; a shown ad is an overlay above every screen,
// labelled as a test ad, with controls a tap or the script runner can press. Update() runs once
// a frame and raises every event on the main thread.
class SimulatedAdNetwork final : public AdsSdk {
public:
    static constexpr double kInterstitialCloseAfter = 1.0;
    static constexpr double kRewardedCountdown = 5.0;

    explicit SimulatedAdNetwork(engine::World& world, AdNetworkConfig config = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    AdNetworkConfig& Config() { return config_; }
    void Update();
    // Runs before each frame's input reaches the game. While a full-screen ad is up the back key
    // is the ad's, as on a phone: it closes the ad where the ad allows it (an interstitial once its
    // close control shows, a rewarded video as a skip that pays nothing), and the screen below
    // never sees it.
    void TakeInput();

    void Initialize(std::function<void()> onComplete) override;
    AdSize PortraitAnchoredAdaptiveBannerAdSize(int widthDp) const override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, int x,
                                                 int y) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    std::unique_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& unitId) override;

    // What the runner and tests look at: the full-screen ad on screen (an InterstitialAd or a
    // RewardedAd, or nullptr), whether a banner is on screen, and the overlay's controls.
    const void* ShowingAd() const;
    bool ShowingRewarded() const;
    bool RewardEarned() const;  // the rewarded video on screen has paid out
    bool BannerShown() const;
    // Presses the showing ad's close (or, for a rewarded video not yet earned, skip) control;
    // false when none is up.
    bool PressClose();
    int Initialisations() const { return initialisations_; }

    class Ad;  // every simulated object; public only for the implementation file

private:
    friend class Ad;
    void Register(Ad* ad) { live_.push_back(ad); }
    void Unregister(Ad* ad);
    // Decides a load's outcome now: empty for success, else the error message.
    std::string Outcome(const std::string& unitId);
    double Now() const;
    engine::Object* MakeOverlay(const std::string& name, const std::string& title);

    engine::World& world_;
    AdNetworkConfig config_;
    std::mt19937 random_;
    std::vector<Ad*> live_;
    Ad* showing_ = nullptr;
    int initialisations_ = 0;
    int nativeSerial_ = 0;  // numbers the test headlines
    std::vector<std::function<void()>> initialised_;
};

}  // namespace platform
