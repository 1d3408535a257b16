#pragma once

#include <string>

#include "kit/ads/AdSdks.h"
#include "kit/ads/AdUnit.h"

namespace Kelvora::Quillmere::Ads {

/// What this network's units share: a subscription to their format's events, which ends with the unit,
/// keeping only the events of the unit's own ad-unit id.
class AppLovinMaxUnit : public AdUnit {
public:
    AppLovinMaxUnit(AdFormat format, MaxFormat sdkFormat, std::string placement, int timeout, int refresh);
    ~AppLovinMaxUnit() override;

protected:
    /// Subscribes; each handler runs on the main thread, for this unit's ad-unit id only.
    void Listen(const MaxEvents& events);
    MaxFormat sdkFormat;

private:
    template <class... Rest>
    std::function<void(std::string, Rest...)> OwnOnly(const std::function<void(std::string, Rest...)>& handler) const {
        if (!handler) return {};
        return [placement = Placement, onMain = OnMain(handler)](const std::string& id, const Rest&... rest) {
            if (id == placement) onMain(id, rest...);
        };
    }

    int subscription = 0;
};

class AppLovinMaxBanner : public AppLovinMaxUnit {
public:
    AppLovinMaxBanner(std::string placement, int timeout, int refresh);
    ~AppLovinMaxBanner() override;
    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
};

/// The interstitial and the rewarded ad: the first load goes through a bid when bidding is on.
class AppLovinMaxFullScreenUnit : public AppLovinMaxUnit {
public:
    AppLovinMaxFullScreenUnit(AdFormat format, MaxFormat sdkFormat, std::string placement, int timeout, int refresh);
    void LoadAd() override;
    void ShowAd() override;
    bool IsLoaded() const override;

private:
    bool isFirstLoad = true;
};

class AppLovinMaxInterstitial : public AppLovinMaxFullScreenUnit {
public:
    AppLovinMaxInterstitial(std::string placement, int timeout, int refresh)
        : AppLovinMaxFullScreenUnit(AdFormat::Interstitial, MaxFormat::Interstitial, std::move(placement), timeout,
                                    refresh) {}
};

class ApplovinMaxRewarded : public AppLovinMaxFullScreenUnit {
public:
    ApplovinMaxRewarded(std::string placement, int timeout, int refresh)
        : AppLovinMaxFullScreenUnit(AdFormat::Rewarded, MaxFormat::Rewarded, std::move(placement), timeout, refresh) {}
};

}  // namespace Kelvora::Quillmere::Ads
