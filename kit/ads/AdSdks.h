#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Sdk.h"

namespace engine {
class Engine;
}

// The four outside ad SDKs, each reduced to what the adapters ask of it. Their callbacks may arrive on any
// thread; the adapters hand them to the main thread before they change a unit. A missing SDK means that
// network never starts.
namespace Kelvora::Quillmere::Ads {

/// A full-screen ad kind, as the SDKs name their ad objects.
enum class FullScreenKind : std::int32_t { Interstitial = 0, Rewarded = 1, RewardedInterstitial = 2 };

// ---- the banner-and-full-screen SDK with its own ad objects ----

struct GooglePaidValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    int precision = 0;  // unknown 0, estimated 1, publisher-provided 2, precise 3
};

/// The loaded adapter of a response: who filled the ad.
struct GoogleResponseInfo {
    std::optional<std::string> loadedSourceName;
    std::string adapterClassName;
};

/// Events of one banner view or full-screen ad. Absent handlers are not called.
struct GoogleAdEvents {
    std::function<void()> loaded;              // banner
    std::function<void(SdkError)> loadFailed;  // banner
    std::function<void()> opened, closed, impression, clicked;
    std::function<void(SdkError)> failedToShow;
    std::function<void(std::optional<GooglePaidValue>)> paid;
};

class IGoogleBannerView {
public:
    virtual ~IGoogleBannerView() = default;
    virtual void SetEvents(GoogleAdEvents events) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual std::optional<GoogleResponseInfo> ResponseInfo() = 0;
};

class IGoogleFullScreenAd {
public:
    virtual ~IGoogleFullScreenAd() = default;
    virtual void SetEvents(GoogleAdEvents events) = 0;
    virtual bool CanShow() = 0;
    /// The rewarded kinds call `reward` with the amount when the player has earned it.
    virtual void Show(std::function<void(double amount)> reward) = 0;
    virtual std::optional<GoogleResponseInfo> ResponseInfo() = 0;
};

class IGoogleAdsSdk {
public:
    virtual ~IGoogleAdsSdk() = default;
    /// A mediation partner's consent setting: partner, key, value.
    virtual void SetPartnerConsent(std::string_view partner, std::string_view key, std::string_view value) = 0;
    virtual void RaiseAdEventsOnMainThread(bool value) = 0;
    virtual void SetPauseAppWhileFullScreen(bool value) = 0;
    virtual void SetRequestConfiguration(bool childDirected, std::vector<std::string> testDeviceIds) = 0;
    /// Answers once with each adapter's name and whether it is ready.
    virtual void Initialize(std::function<void(std::map<std::string, bool> adapters)> done) = 0;
    /// A banner view of full screen width at the top or the bottom; destroyed with the pointer.
    virtual std::unique_ptr<IGoogleBannerView> CreateBanner(std::string_view adUnitId, bool top) = 0;
    /// Loads with a fresh request; `done` gets the ad or an error. The ad is destroyed with the pointer.
    virtual void LoadFullScreen(
        FullScreenKind kind, std::string_view adUnitId,
        std::function<void(std::shared_ptr<IGoogleFullScreenAd> ad, std::optional<SdkError> error)> done) = 0;
    virtual void OpenAdInspector(std::function<void(std::optional<SdkError> error)> done) = 0;
};

// ---- the SDK whose events name their ad-unit id ----

enum class MaxFormat : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

struct MaxAdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string formatLabel;
    double revenue = 0;
    std::string revenuePrecision;
};

/// The events of one format; every handler gets the ad-unit id first.
struct MaxEvents {
    std::function<void(std::string adUnitId, MaxAdInfo info)> loaded;
    std::function<void(std::string adUnitId, std::string message)> loadFailed;
    std::function<void(std::string adUnitId)> displayed, clicked, hidden, displayFailed, rewarded;
};

class IMaxSdk {
public:
    virtual ~IMaxSdk() = default;
    virtual void Initialize(std::function<void(bool success)> done) = 0;
    virtual void SetMuted(bool value) = 0;
    virtual void SetCreativeDebugger(bool value) = 0;
    virtual void SetAgeRestrictedUser(bool value) = 0;
    /// Every paid impression of every format.
    virtual void SetRevenuePaidHandler(std::function<void(std::string adUnitId, MaxAdInfo info)> handler) = 0;
    /// Returns a subscription that Unsubscribe ends; no handler of it runs once that returns.
    virtual int Subscribe(MaxFormat format, MaxEvents events) = 0;
    virtual void Unsubscribe(int subscription) = 0;
    virtual void CreateBanner(std::string_view adUnitId, bool top) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;
    virtual void Load(MaxFormat format, std::string_view adUnitId) = 0;
    virtual void Show(MaxFormat format, std::string_view adUnitId) = 0;
    virtual bool IsReady(MaxFormat format, std::string_view adUnitId) = 0;
    /// A value handed to the next load of that ad unit (the bidder's answer).
    virtual void SetLocalExtra(MaxFormat format, std::string_view adUnitId, std::string_view key,
                               std::string value) = 0;
    virtual bool IsTablet() = 0;
    virtual void ShowDebugger() = 0;
};

// ---- the SDK with one ad of each format for the whole app ----

struct IronSourceAdInfo {
    std::string adNetwork;
    std::optional<double> revenue;
};

struct IronSourceImpression {
    std::string adNetwork;
    std::string placement;
    std::string adUnit;
    std::optional<double> revenue;
    std::optional<std::string> precision;
};

enum class IronSourceFormat : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

struct IronSourceEvents {
    std::function<void(std::optional<IronSourceAdInfo>)> ready;      // banner loaded, interstitial ready
    std::function<void(std::optional<IronSourceAdInfo>)> available;  // rewarded
    std::function<void(std::string description)> loadFailed;
    std::function<void()> unavailable, opened, showFailed, clicked, rewarded, closed;
};

class IIronSourceSdk {
public:
    virtual ~IIronSourceSdk() = default;
    virtual void SetNetworkStateTracking(bool value) = 0;
    virtual void SetConsent(bool value) = 0;
    virtual void SetManualRewardedLoading(bool value) = 0;
    virtual void SetMetaData(std::string_view key, std::string_view value) = 0;
    virtual void Initialize(std::string_view appKey, std::function<void()> completed) = 0;
    virtual void SetImpressionHandler(std::function<void(std::optional<IronSourceImpression>)> handler) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    /// As for IMaxSdk.
    virtual int Subscribe(IronSourceFormat format, IronSourceEvents events) = 0;
    virtual void Unsubscribe(int subscription) = 0;
    virtual void LoadBanner(bool top) = 0;
    virtual void DisplayBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadRewarded() = 0;
    virtual void ShowRewarded() = 0;
    virtual bool IsRewardedAvailable() = 0;
    /// The bidder's answer for the next load.
    virtual void SetNetworkData(std::string_view networkKey, std::string data) = 0;
    /// Opens the SDK's own panel for checking the integration on a device.
    virtual void LaunchTestSuite() = 0;
};

// ---- the header-bidding SDK ----

enum class BidKind : std::int32_t { Banner = 0, Video = 1 };

class IHeaderBiddingSdk {
public:
    virtual ~IHeaderBiddingSdk() = default;
    virtual void Initialize(std::string_view appId) = 0;
    /// Which mediation network its bids serve ("admob", "ironsource" or "max").
    virtual void SetMediation(std::string_view network) = 0;
    virtual void EnableTestingAndLogging() = 0;
    virtual void UseGeoLocation(bool value) = 0;
    virtual void SetRichMedia(bool autoDetect, std::vector<std::string> versions) = 0;
    virtual bool IsInitialized() = 0;
    /// One request; exactly one of the handlers runs. Responses and errors are the SDK's own texts.
    virtual void RequestBid(BidKind kind, int width, int height, std::string_view slotId,
                            std::function<void(std::string response)> success,
                            std::function<void(std::string error)> failure) = 0;
    /// The network key and network data the ironSource SDK takes for a bid.
    virtual std::string IronSourceNetworkKey() = 0;
    virtual std::string IronSourceData(IronSourceFormat format, std::string_view slotId, std::string_view response) = 0;
};

/// The ad SDKs a host hands in. Pointers are borrowed and must outlive the engine.
struct AdSdks {
    IGoogleAdsSdk* google = nullptr;
    IMaxSdk* max = nullptr;
    IIronSourceSdk* ironSource = nullptr;
    IHeaderBiddingSdk* headerBidding = nullptr;
};

/// Hands the ad SDKs to this engine's kit; call before the ad manager is first used.
void UseAdSdks(engine::Engine& engine, AdSdks sdks);
const AdSdks& CurrentAdSdks();

}  // namespace Kelvora::Quillmere::Ads
