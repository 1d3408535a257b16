#pragma once

#include <memory>
#include <string>

#include "kit/ads/AdSdks.h"
#include "kit/ads/AdUnit.h"

namespace Kelvora::Quillmere::Ads {

/// What this network's units share: one revenue record per show or impression, priced from the paid value.
class GoogleUnit : public AdUnit {
public:
    GoogleUnit(AdFormat format, std::string placement, int timeout, int refresh);

protected:
    void OnPaid(const std::optional<GooglePaidValue>& value, const std::optional<GoogleResponseInfo>& info);
    /// Armed by a show (or a banner's impression); the next paid event is reported and disarms it.
    bool shouldPay = false;
};

class GoogleBanner : public GoogleUnit {
public:
    GoogleBanner(std::string placement, int timeout, int refresh);
    ~GoogleBanner() override;
    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;

private:
    std::unique_ptr<IGoogleBannerView> view;
};

/// The three full-screen kinds: each load makes a new SDK ad and releases the one before.
class GoogleFullScreenUnit : public GoogleUnit {
public:
    GoogleFullScreenUnit(AdFormat format, FullScreenKind kind, std::string placement, int timeout, int refresh);
    void LoadAd() override;
    void ShowAd() override;
    bool IsLoaded() const override;

private:
    void OnLoaded(std::shared_ptr<IGoogleFullScreenAd> loaded, std::optional<SdkError> error);
    FullScreenKind kind;
    std::shared_ptr<IGoogleFullScreenAd> ad;
};

class GoogleInterstitial : public GoogleFullScreenUnit {
public:
    GoogleInterstitial(std::string placement, int timeout, int refresh)
        : GoogleFullScreenUnit(AdFormat::Interstitial, FullScreenKind::Interstitial, std::move(placement), timeout,
                               refresh) {}
};

class GoogleRewarded : public GoogleFullScreenUnit {
public:
    GoogleRewarded(std::string placement, int timeout, int refresh)
        : GoogleFullScreenUnit(AdFormat::Rewarded, FullScreenKind::Rewarded, std::move(placement), timeout, refresh) {}
};

class GoogleRewardedInterstitial : public GoogleFullScreenUnit {
public:
    GoogleRewardedInterstitial(std::string placement, int timeout, int refresh)
        : GoogleFullScreenUnit(AdFormat::RewardedInterstitial, FullScreenKind::RewardedInterstitial,
                               std::move(placement), timeout, refresh) {}
};

}  // namespace Kelvora::Quillmere::Ads
