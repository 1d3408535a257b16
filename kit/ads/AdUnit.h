#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/MainThreadQueue.h"

namespace Kelvora::Quillmere::Ads {

// The names of these values are wire text: waterfall network names, revenue records, format labels.
enum class AdNetwork : std::int32_t { GoogleAds = 0, AppLovinMax = 1, IronSource = 2, Undefined = 3 };
enum class AdFormat : std::int32_t {
    Banner = 0,
    Interstitial = 1,
    RewardedInterstitial = 2,
    Rewarded = 3,
    Undefined = 4
};
enum class AdStatus : std::int32_t {
    Idle = 0,
    Loading = 1,
    Loaded = 2,
    Failed = 3,
    Impression = 4,
    Closed = 5,
    Click = 6,
    FailedToShow = 7,
    Rewarded = 8
};
enum class NetworkStatus : std::int32_t { Initializing = 0, Ready = 1, Failed = 2 };

std::string_view AdNetworkName(AdNetwork network);
std::string_view AdFormatName(AdFormat format);
std::string_view AdStatusName(AdStatus status);
/// Exact, case-sensitive; any other text is Undefined.
AdNetwork AdNetworkFromName(std::string_view name);

/// Real time since the application started, the clock of loads, expiry and pacing.
double RealSeconds();

/// One ad-unit id of one network in one format. The format managers drive it; the network adapters
/// derive from it and turn their SDK's events into its status and flags, on the main thread.
class AdUnit {
public:
    /// A loaded full-screen ad counts as loaded for this long after its load began.
    static constexpr int AdExpirySeconds = 3600;

    AdUnit(std::string placement, int timeout, int refresh);
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    /// "Network[placement]".
    virtual std::string ToString() const;
    virtual void LoadAd() {}
    virtual void ShowAd() {}
    virtual void HideAd() {}
    virtual bool IsLoaded() const { return isLoaded; }
    bool RewardUser() const { return rewardUser; }
    void SetRewardUser(bool value) { rewardUser = value; }
    bool IsShowing() const { return isShowing; }
    void SetIsShowing(bool value) { isShowing = value; }

    AdNetwork Network = AdNetwork::Undefined;
    AdFormat Format = AdFormat::Undefined;
    std::string Placement;
    int Timeout = 15;
    int Refresh = 0;
    AdStatus Status = AdStatus::Idle;
    float LoadTime = 0;
    double Cpm = 0;

protected:
    /// Starts a load: status Loading, the load time now.
    void BeginLoad();
    /// Within the expiry time of the last load.
    bool IsFresh() const;
    /// Wraps an SDK handler so that it runs on the main thread, and not at all once this unit is gone.
    template <class... Args>
    std::function<void(Args...)> OnMain(std::function<void(Args...)> handler) const {
        return [queue = queue, alive = std::weak_ptr<int>(life), handler = std::move(handler)](const Args&... args) {
            queue->Post([alive, handler, args...] {
                if (alive.lock()) handler(args...);
            });
        };
    }

private:
    bool isLoaded = false;
    bool rewardUser = false;
    bool isShowing = false;
    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::shared_ptr<engine::MainThreadQueue> queue;
};

}  // namespace Kelvora::Quillmere::Ads
