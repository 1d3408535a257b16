#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "kit/ads/AdUnit.h"

namespace Kelvora::Quillmere::Ads {

class BannerManager;
class InterstitialManager;
class RewardedManager;

/// The kit's one entry to ads. Waits for consent and the remote configuration, enables the configured
/// networks and walks the configured waterfall, handing each unit to its format's manager. Lives on an
/// object of its own, "Ad Manager", kept across scene loads, with the three format managers beside it.
class AdManager : public engine::Component {
public:
    static constexpr double kNetworkWaitSeconds = 30;
    static constexpr int kDefaultTimeoutSeconds = 5;

    /// The manager; the first call makes its object and starts it up.
    static AdManager& Instance();
    static BannerManager& Banner();
    static InterstitialManager& Interstitial();
    static RewardedManager& RewardedAd();

    bool IsReady() const { return isReady; }
    bool EnableInterstitialAutoCpi = false;
    bool EnableRewardedAutoCpi = false;

    /// Creates one unit for its format's manager, unless the network is off or not ready, or the manager
    /// already holds that network's placement.
    static void AddPlacement(AdNetwork network, AdFormat format, const std::string& placement, int timeout,
                             int refresh);
    /// One paid impression, passed to event reporting unchanged.
    static void OnAdRevenue(std::string mediation, std::string network, std::string adUnit, std::string adFormat,
                            std::string currency, double revenue, std::string precision);

    /// A time-limited lock that keeps the formats' loads and shows apart. It has no owner: any Unlock
    /// releases it and a later Lock replaces its expiry.
    static void Lock(float seconds);
    static void Unlock();
    static bool IsLocked();

protected:
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine Init();
    engine::Routine InitAdNetwork(AdNetwork network);
    engine::Routine AddWaterfall(std::string waterfall);

    bool isReady = false;
    bool waterfallParsed = false;
};

/// Does nothing; kept for callers of the platform's tracking setting.
struct AdSettings {
    static void SetAdvertiserTrackingEnabled(bool) {}
};

}  // namespace Kelvora::Quillmere::Ads
