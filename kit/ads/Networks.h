#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "kit/ads/AdSdks.h"
#include "kit/ads/AdUnit.h"

namespace Kelvora::Quillmere::Ads {

// One object per network for the process (the running engine), made on first access of Instance, which
// starts the network's SDK. IsEnabled is set by the ad manager's start-up and never cleared.

/// The network whose SDK owns its ad objects.
class GoogleNetwork {
public:
    static bool& IsEnabled();
    static GoogleNetwork& Instance();
    void Init();
    void ShowDebugger();
    NetworkStatus Status = NetworkStatus::Initializing;

private:
    bool isInitCalled = false;
};

/// The network whose events name their ad-unit id; header bidding may run in front of it.
class AppLovinMaxNetwork {
public:
    static bool& IsEnabled();
    static bool& EnableAps();
    static AppLovinMaxNetwork& Instance();
    void Init();
    /// Every paid impression becomes one revenue record.
    static void OnAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& info);
    void ShowDebugger();
    NetworkStatus Status = NetworkStatus::Initializing;

private:
    bool isInitCalled = false;
};

/// The network with one ad of each format for the whole app; gives up on a silent start after 15 s.
class IronSourceNetwork {
public:
    static constexpr double kStartTimeoutSeconds = 15;
    static bool& IsEnabled();
    static bool& EnableAps();
    static IronSourceNetwork& Instance();
    void Init();
    static void OnImpression(const std::optional<IronSourceImpression>& data);
    void ShowTestSuite();
    NetworkStatus Status = NetworkStatus::Initializing;

private:
    bool isInitCalled = false;
};

/// Header bidding in front of one mediation network: a bid on the matching slot before a unit loads,
/// handed to that network's SDK. The load goes ahead whatever the outcome.
class AmazonApsNetwork {
public:
    /// True when a bid arrived.
    using Callback = std::function<void(bool success)>;
    static constexpr double kPollSeconds = 0.05;

    static AmazonApsNetwork& Instance();
    /// Starts header bidding for that network, once per process; the first caller owns the bids.
    void Init(AdNetwork network);
    void InitBanner(AdNetwork network, const std::string& adUnit, const Callback& callback);
    void InitInterstitial(AdNetwork network, const std::string& adUnit, const Callback& callback);
    void InitRewarded(AdNetwork network, const std::string& adUnit, const Callback& callback);

private:
    enum class Kind { Banner, Interstitial, Rewarded };
    bool IsReady() const;
    void CheckInit(AdNetwork network);
    void Request(Kind kind, AdNetwork network, const std::string& adUnit, const Callback& callback);

    bool isInitCalled = false;
    AdNetwork mediation = AdNetwork::Undefined;
    std::string apsBannerAdUnit;
    std::string apsLeaderAdUnit;
    std::string apsInterstitialAdUnit;
    std::string apsRewardedAdUnit;
};

}  // namespace Kelvora::Quillmere::Ads
