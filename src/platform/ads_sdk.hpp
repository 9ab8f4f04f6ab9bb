#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Object;
}

namespace platform {

// What the game needs of a mobile ads SDK. Every load takes a plain request: no keywords,
// targeting, test devices or extras. Events are plain callbacks set by whoever owns the object,
// raised on the game's main thread.
struct AdRequest {};

// A banner size in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;
};

enum class AdPosition { Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual float GetWidthInPixels() const = 0;
    virtual float GetHeightInPixels() const = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
};

// Used for the standard interstitial and for the exit ad alike.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void()> OnAdOpening;
    std::function<void(double amount)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;
};

// A delivered native ad: its parts, and the calls that bind on-screen elements to it for click
// handling and impressions (their results tell only whether the SDK took the element).
class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual std::string GetIconTexture() const = 0;  // a picture path under assets/
    virtual std::string GetAdChoicesLogoTexture() const = 0;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
    virtual std::string GetAdvertiserText() const = 0;
    virtual bool RegisterIconImageGameObject(engine::Object& element) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(engine::Object& element) = 0;
    virtual bool RegisterHeadlineTextGameObject(engine::Object& element) = 0;
    virtual bool RegisterCallToActionGameObject(engine::Object& element) = 0;
    virtual bool RegisterAdvertiserTextGameObject(engine::Object& element) = 0;
};

class NativeAdLoader {
public:
    virtual ~NativeAdLoader() = default;
    virtual void LoadAd(const AdRequest& request) = 0;

    std::function<void(std::shared_ptr<NativeAd> ad)> OnNativeAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // The portrait anchored adaptive banner size for a width in density-independent pixels.
    virtual AdSize PortraitAnchoredAdaptiveBannerAdSize(int widthDp) const = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    // x and y in density-independent pixels from the top-left corner of the screen.
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, int x,
                                                         int y) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
    virtual std::unique_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& unitId) = 0;
};

}  // namespace platform
