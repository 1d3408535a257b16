/*
 * Runs the header-bidding step that comes before a mediated ad load. Init reads the app and slot
 * ids from remote config, starts the bidder SDK and tells it which mediator will use the bids. The
 * three public request methods all go through Request, which picks slot and size, asks for one bid
 * and hands the answer to the mediator before calling back. That callback gets true or false, at
 * once when the request is refused and otherwise later from the main-thread queue. Init must have
 * run with the same network that later requests name.
 */
#include <spdlog/spdlog.h>

#include "kit/QuillmereSettings.h"
#include "kit/ads/AdProcess.h"
#include "kit/ads/Networks.h"
#include "kit/analytics/RemoteConfig.h"

namespace Kelvora::Quillmere::Ads {

namespace {

// The predicate is taken by value, so it lives in the coroutine after the caller has returned. The
// wait only delays the log line: requests test IsReady themselves and don't depend on this task.
engine::Task PollUntilReady(std::function<bool()> isReady, AdNetwork network) {
    co_await engine::Until(std::move(isReady), AmazonApsNetwork::kPollSeconds);
    spdlog::info("Amazon APS Initialized successfully with: {}", AdNetworkName(network));
}

}  // namespace

AmazonApsNetwork& AmazonApsNetwork::Instance() {
    AdProcess& process = Process();
    if (!process.aps) process.aps = std::make_unique<AmazonApsNetwork>();
    return *process.aps;
}

void AmazonApsNetwork::Init(AdNetwork network) {
    Analytics::RemoteConfig& config = Analytics::RemoteConfig::Instance();
    std::string appId = config.GetString("amazon_aps_app_id", "");
    // An empty app id returns before the flag is set, so Init can be called again once the config
    // has a value. After that the ids are read just once, and later config changes don't reach
    // them.
    if (appId.empty() || isInitCalled) return;
    isInitCalled = true;
    if (InEditor()) return;
    apsBannerAdUnit = config.GetString("amazon_aps_banner_id", "");
    apsLeaderAdUnit = config.GetString("amazon_aps_leader_id", "");
    apsInterstitialAdUnit = config.GetString("amazon_aps_interstitial_id", "");
    apsRewardedAdUnit = config.GetString("amazon_aps_rewarded_id", "");
    IHeaderBiddingSdk* sdk = Process().sdks.headerBidding;
    if (sdk == nullptr) return;  // every request then answers false
    sdk->Initialize(appId);
    CheckInit(network);
}

// Needs a non-null bidder SDK, which Init has checked before calling.
void AmazonApsNetwork::CheckInit(AdNetwork network) {
    IHeaderBiddingSdk* sdk = Process().sdks.headerBidding;
    switch (network) {
        case AdNetwork::GoogleAds:
            sdk->SetMediation("admob");
            break;
        case AdNetwork::IronSource:
            sdk->SetMediation("ironsource");
            break;
        case AdNetwork::AppLovinMax:
            sdk->SetMediation("max");
            break;
        // No mediator is named, and IsReady stays false for this value, so requests are refused.
        case AdNetwork::Undefined:
            break;
    }
    if (Setting::QuillmereSettings::TestMode()) sdk->EnableTestingAndLogging();
    sdk->UseGeoLocation(true);
    sdk->SetRichMedia(true, {"1.0", "2.0", "3.0"});
    // Must be set before polling starts, because IsReady answers false while the mediation is
    // Undefined.
    mediation = network;
    PollUntilReady([this] { return IsReady(); }, network);
}

bool AmazonApsNetwork::IsReady() const {
    IHeaderBiddingSdk* sdk = Process().sdks.headerBidding;
    return isInitCalled && !InEditor() && mediation != AdNetwork::Undefined && sdk && sdk->IsInitialized();
}

void AmazonApsNetwork::InitBanner(AdNetwork network, const std::string& adUnit, const Callback& callback) {
    Request(Kind::Banner, network, adUnit, callback);
}
void AmazonApsNetwork::InitInterstitial(AdNetwork network, const std::string& adUnit, const Callback& callback) {
    Request(Kind::Interstitial, network, adUnit, callback);
}
void AmazonApsNetwork::InitRewarded(AdNetwork network, const std::string& adUnit, const Callback& callback) {
    Request(Kind::Rewarded, network, adUnit, callback);
}

// The initial values describe an interstitial: a 320x480 video bid. The switch changes what
// differs, so a rewarded request keeps the size and the video kind but takes its own slot, formats
// and label.
void AmazonApsNetwork::Request(Kind kind, AdNetwork network, const std::string& adUnit, const Callback& callback) {
    AdSdks& sdks = Process().sdks;
    std::string slot;
    int width = 320;
    int height = 480;
    BidKind bidKind = BidKind::Video;
    MaxFormat maxFormat = MaxFormat::Interstitial;
    IronSourceFormat ironSourceFormat = IronSourceFormat::Interstitial;
    std::string_view label = "interstitial";
    switch (kind) {
        case Kind::Banner:
            bidKind = BidKind::Banner;
            maxFormat = MaxFormat::Banner;
            ironSourceFormat = IronSourceFormat::Banner;
            label = "banner";
            // The leaderboard slot needs both the AppLovin MAX mediator and a tablet. There a
            // banner asks for 728x90; with another mediator the same tablet gets the 320x50 slot.
            if (network == AdNetwork::AppLovinMax && sdks.max && sdks.max->IsTablet()) {
                slot = apsLeaderAdUnit;
                width = 728;
                height = 90;
            } else {
                slot = apsBannerAdUnit;
                width = 320;
                height = 50;
            }
            break;
        case Kind::Interstitial:
            slot = apsInterstitialAdUnit;
            break;
        case Kind::Rewarded:
            slot = apsRewardedAdUnit;
            maxFormat = MaxFormat::Rewarded;
            ironSourceFormat = IronSourceFormat::Rewarded;
            label = "rewarded";
            break;
    }
    // Bids are prepared for the one mediator set in CheckInit, so a request for another network is
    // refused. The callback then runs inside this call, before it returns.
    if (network != mediation || slot.empty() || !IsReady()) {
        callback(false);
        return;
    }

    // The handlers may run on the bidder's thread: everything they do happens on the main thread.
    std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
    // The handlers capture copies and not this object, so a late answer doesn't depend on its
    // members.
    AdNetwork owner = mediation;
    auto onSuccess = [queue, owner, slot, adUnit, maxFormat, ironSourceFormat, label,
                      callback](const std::string& response) {
        // The inner lambda copies the response, since the reference is only good during the
        // handler call. The SDK pointers are fetched again when the task runs and tested anew.
        queue->Post([=] {
            AdSdks& current = Process().sdks;
            if (owner == AdNetwork::IronSource && current.ironSource && current.headerBidding) {
                current.ironSource->SetNetworkData(
                    current.headerBidding->IronSourceNetworkKey(),
                    current.headerBidding->IronSourceData(ironSourceFormat, slot, response));
            } else if (owner == AdNetwork::AppLovinMax && current.max) {
                // The extra is filed under the mediator's ad unit, not under the bidder's slot. It
                // is set before callback(true), so a load started from the callback finds it in
                // place.
                current.max->SetLocalExtra(maxFormat, adUnit, "amazon_ad_response", response);
            }
            spdlog::info("AmazonAPS onSuccess {}:{}", label, response);
            callback(true);
        });
    };
    auto onFailure = [queue, owner, adUnit, maxFormat, label, callback](const std::string& error) {
        queue->Post([=] {
            AdSdks& current = Process().sdks;
            if (owner == AdNetwork::AppLovinMax && current.max) {
                // MAX is also told about a failed bid, under a separate key, before the caller
                // hears false.
                current.max->SetLocalExtra(maxFormat, adUnit, "amazon_ad_error", error);
            }
            spdlog::info("AmazonAPS onFailedWithError {}:{}", label, error);
            callback(false);
        });
    };
    // IsReady has already established that the bidder pointer is set.
    sdks.headerBidding->RequestBid(bidKind, width, height, slot, std::move(onSuccess), std::move(onFailure));
}

}  // namespace Kelvora::Quillmere::Ads
