/*
 * Stands in for an ads SDK with objects that accept each call and do nothing. The factories still
 * hand back real, non-null objects, so callers can load, show and destroy ads without testing for
 * a missing service. No method runs or keeps a callback, so code that waits for one to arrive
 * waits for good.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/ads_sdk.hpp"

namespace platform {

// What the registry hands out while no ads SDK is registered: objects that never load and show
// nothing.
class NullAdsSdk final : public AdsSdk {
    struct Banner final : BannerView {
        void LoadAd(const AdRequest&) override {}
        void Show() override {}
        void Hide() override {}
        void Destroy() override {}
        float GetWidthInPixels() const override { return 0; }
        float GetHeightInPixels() const override { return 0; }
    };
    struct Interstitial final : InterstitialAd {
        void LoadAd(const AdRequest&) override {}
        bool IsLoaded() const override { return false; }
        void Show() override {}
    };
    struct Rewarded final : RewardedAd {
        void LoadAd(const AdRequest&) override {}
        bool IsLoaded() const override { return false; }
        void Show() override {}
    };
    struct Loader final : NativeAdLoader {
        void LoadAd(const AdRequest&) override {}
    };

public:
    // The completion callback is dropped without being called, so a start-up sequence that
    // continues only from it stops here.
    void Initialize(std::function<void()>) override {}
    // Keeps the requested width, so 360 gives {360, 50}; the banners made here still report 0 by 0
    // pixels whatever size they were created with.
    AdSize PortraitAnchoredAdaptiveBannerAdSize(int widthDp) const override { return {widthDp, 50}; }
    std::unique_ptr<BannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override {
        return std::make_unique<Banner>();
    }
    std::unique_ptr<BannerView> CreateBannerView(const std::string&, AdSize, int, int) override {
        return std::make_unique<Banner>();
    }
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string&) override {
        return std::make_unique<Interstitial>();
    }
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
        return std::make_unique<Rewarded>();
    }
    std::unique_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string&) override {
        return std::make_unique<Loader>();
    }
};

}  // namespace platform
