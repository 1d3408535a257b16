#pragma once

#include <string>

#include "kit/ads/AdSdks.h"
#include "kit/ads/AdUnit.h"

namespace Kelvora::Quillmere::Ads {

/// What this network's units share. The SDK has one ad of each format for the whole app, so every unit
/// of a format takes every event of that format; the placement only names the unit.
class IronSourceUnit : public AdUnit {
public:
    IronSourceUnit(AdFormat format, IronSourceFormat sdkFormat, std::string placement, int timeout, int refresh);
    ~IronSourceUnit() override;

protected:
    /// Subscribes; each handler runs on the main thread while this unit lives.
    void Listen(const IronSourceEvents& events);
    /// Takes a ready or available event: the price and Loaded.
    bool TakeReady(const std::optional<IronSourceAdInfo>& info, std::string_view event);
    IronSourceFormat sdkFormat;

private:
    template <class... Args>
    std::function<void(Args...)> Wrap(const std::function<void(Args...)>& handler) const {
        return handler ? OnMain(handler) : std::function<void(Args...)>{};
    }
    int subscription = 0;
};

class IronSourceBanner : public IronSourceUnit {
public:
    IronSourceBanner(std::string placement, int timeout, int refresh);
    ~IronSourceBanner() override;
    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
};

class IronSourceInterstitial : public IronSourceUnit {
public:
    IronSourceInterstitial(std::string placement, int timeout, int refresh);
    void LoadAd() override;
    void ShowAd() override;
    bool IsLoaded() const override;
};

/// Loads on request when the configuration says "ironsource_manual_rewarded"; otherwise the SDK loads by
/// itself and a load only reads what it has.
class IronSourceRewarded : public IronSourceUnit {
public:
    IronSourceRewarded(std::string placement, int timeout, int refresh);
    void LoadAd() override;
    void ShowAd() override;
    bool IsLoaded() const override;
};

}  // namespace Kelvora::Quillmere::Ads
