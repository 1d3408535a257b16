/*
 * Runs IronSource ads behind the kit's common unit interface: the SDK is started once per process,
 * and banner, interstitial and rewarded units then load, show and track its ads. Units send
 * requests through Sdk() and learn the outcome from events; Listen subscribes to these, and the
 * handlers move Status, Cpm and the showing flag. When the remote configuration names this network
 * as the bidder, a requested load first asks AmazonApsNetwork for a bid and goes on from its
 * callback. Without an SDK object, start-up ends as Failed and the units make no SDK calls.
 */
#include "kit/ads/IronSourceUnits.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "kit/QuillmereSettings.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/AdProcess.h"
#include "kit/analytics/RemoteConfig.h"

namespace Kelvora::Quillmere::Ads {

namespace {

IIronSourceSdk* Sdk() {
    return Process().sdks.ironSource;
}

// Asked at start-up, on construction, on load and on the available event; these agree on one
// loading mode only as long as the configured value stays the same.
bool ManualRewarded() {
    return Analytics::RemoteConfig::Instance().GetBool("ironsource_manual_rewarded");
}

// The status is checked after the wait, so a start reported in time is left alone. A report after
// 20 seconds finds Failed, set at 15, and Init's callback still turns it into Ready.
engine::Task GiveUpOnSilentStart() {
    co_await engine::RealSeconds(IronSourceNetwork::kStartTimeoutSeconds);
    IronSourceNetwork& network = IronSourceNetwork::Instance();
    if (network.Status != NetworkStatus::Initializing) co_return;
    network.Status = NetworkStatus::Failed;
    spdlog::info("IronSource Initialization Failed!");
}

}  // namespace

// ---- the network ----

bool& IronSourceNetwork::IsEnabled() {
    return Process().ironSourceEnabled;
}

bool& IronSourceNetwork::EnableAps() {
    return Process().ironSourceAps;
}

IronSourceNetwork& IronSourceNetwork::Instance() {
    AdProcess& process = Process();
    if (!process.ironSource) {
        // The object is stored before Init runs, so a nested call to Instance during start-up gets
        // this same object instead of building a second one.
        process.ironSource = std::make_unique<IronSourceNetwork>();
        process.ironSource->Init();
    }
    return *process.ironSource;
}

void IronSourceNetwork::Init() {
    if (isInitCalled) return;
    isInitCalled = true;
    Analytics::RemoteConfig& config = Analytics::RemoteConfig::Instance();
    // Lowering the configured name makes the match ignore case: "IronSource" and "ironsource" both
    // turn bidding on.
    std::string bidder = Lowered(config.GetString("amazon_aps_network", ""));
    if (bidder == "ironsource") {
        EnableAps() = true;
        AmazonApsNetwork::Instance().Init(AdNetwork::IronSource);
    }
    spdlog::info("Initializing IronSource SDK...");
    IIronSourceSdk* sdk = Sdk();
    if (sdk == nullptr) {
        Status = NetworkStatus::Failed;
        return;
    }
    sdk->SetNetworkStateTracking(true);
    if (config.PersonalizedAds()) sdk->SetConsent(true);  // without the choice, no consent call at all
    if (ManualRewarded()) sdk->SetManualRewardedLoading(true);
    if (Setting::QuillmereSettings::TestMode()) sdk->SetMetaData("is_test_suite", "enable");

    // The SDK callbacks hold the queue themselves and only post to it, so the status and the
    // revenue records are touched on the main thread, whichever thread the SDK calls from.
    std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
    sdk->SetImpressionHandler([queue](std::optional<IronSourceImpression> data) {
        queue->Post([data = std::move(data)] { OnImpression(data); });
    });
    sdk->Initialize(config.GetString("ironsource_key", ""), [queue] {
        queue->Post([] {
            Instance().Status = NetworkStatus::Ready;  // a late report still counts
            spdlog::info("Initializing IronSource Successful.");
        });
    });
    // In the editor the network counts as ready at once, without waiting for the SDK's report;
    // elsewhere the time limit starts running beside the start.
    if (InEditor()) {
        Status = NetworkStatus::Ready;
    } else {
        GiveUpOnSilentStart();
    }
}

void IronSourceNetwork::ShowTestSuite() {
    if (IIronSourceSdk* sdk = Sdk()) sdk->LaunchTestSuite();
}

void IronSourceNetwork::OnImpression(const std::optional<IronSourceImpression>& data) {
    // An impression without data, without a revenue or with one of zero or less makes no record.
    if (!data || !data->revenue || *data->revenue <= 0) return;
    // The revenue is passed on per impression and unscaled, unlike Cpm, which is a thousand times
    // larger.
    AdManager::OnAdRevenue("IronSource", data->adNetwork, data->placement, data->adUnit, "USD", *data->revenue,
                           data->precision.value_or(""));
}

// ---- units ----

IronSourceUnit::IronSourceUnit(AdFormat format, IronSourceFormat sdkFormat, std::string placement, int timeout,
                               int refresh)
    : AdUnit(std::move(placement), timeout, refresh), sdkFormat(sdkFormat) {
    Network = AdNetwork::IronSource;
    Format = format;
}

// Subscription 0 means Listen found no SDK, so there is nothing to end. Otherwise the subscription
// must end here, because the handlers point at this unit.
IronSourceUnit::~IronSourceUnit() {
    if (IIronSourceSdk* sdk = Sdk(); sdk && subscription != 0) sdk->Unsubscribe(subscription);
}

// Handlers a unit left unset stay empty after Wrap, so a banner, which sets three of them,
// subscribes with the rest blank.
void IronSourceUnit::Listen(const IronSourceEvents& events) {
    IIronSourceSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    IronSourceEvents wrapped;
    wrapped.ready = Wrap(events.ready);
    wrapped.available = Wrap(events.available);
    wrapped.loadFailed = Wrap(events.loadFailed);
    wrapped.unavailable = Wrap(events.unavailable);
    wrapped.opened = Wrap(events.opened);
    wrapped.showFailed = Wrap(events.showFailed);
    wrapped.clicked = Wrap(events.clicked);
    wrapped.rewarded = Wrap(events.rewarded);
    wrapped.closed = Wrap(events.closed);
    subscription = sdk->Subscribe(sdkFormat, std::move(wrapped));
}

bool IronSourceUnit::TakeReady(const std::optional<IronSourceAdInfo>& info, std::string_view event) {
    if (!info) return false;
    // Turns the revenue of one impression into a price per thousand, computed in single precision:
    // 0.25 becomes 250. If the event gives no revenue, the previous Cpm stays, though the ad still
    // counts as loaded.
    if (info->revenue) Cpm = static_cast<double>(static_cast<float>(*info->revenue) * 1000.0F);
    Status = AdStatus::Loaded;
    spdlog::info("{} {} {} {} {}", event, AdNetworkName(Network), AdFormatName(Format), info->adNetwork,
                 info->revenue.value_or(0));
    return true;
}

IronSourceBanner::IronSourceBanner(std::string placement, int timeout, int refresh)
    : IronSourceUnit(AdFormat::Banner, IronSourceFormat::Banner, std::move(placement), timeout, refresh) {
    IronSourceEvents events;
    events.ready = [this](const std::optional<IronSourceAdInfo>& info) {
        if (!info) return;
        if (info->revenue) Cpm = static_cast<double>(static_cast<float>(*info->revenue) * 1000.0F);
        Status = AdStatus::Loaded;
        spdlog::info("onAdLoadedEvent {} {} {} Loaded", AdNetworkName(Network), AdFormatName(Format), info->adNetwork);
        // Without our own refresh, a fresh bid reaches the SDK's own banner refresh.
        if (Refresh == 0 && IronSourceNetwork::EnableAps()) {
            AmazonApsNetwork::Instance().InitBanner(Network, Placement, [](bool) {});
        }
    };
    events.loadFailed = [this](const std::string& description) {
        Status = AdStatus::Failed;
        spdlog::info("onAdLoadFailedEvent {} {} Failed: {}", AdNetworkName(Network), AdFormatName(Format), description);
    };
    events.clicked = [this] { Status = AdStatus::Click; };
    Listen(events);
}

// Destroys a banner still on record before the base destructor ends the subscription.
IronSourceBanner::~IronSourceBanner() {
    HideAd();
}

void IronSourceBanner::LoadAd() {
    // The SDK has a single banner, so the old one is destroyed before the new request; on a first
    // load the showing flag is down and this does nothing.
    HideAd();
    BeginLoad();
    bool top = BannerAtTop();
    // Captures the position but not the unit, so a bid that arrives after the unit is gone touches
    // no dead object. The position is the one in force when the load was asked for.
    auto load = [top] {
        if (IIronSourceSdk* sdk = Sdk()) sdk->LoadBanner(top);
    };
    if (IronSourceNetwork::EnableAps()) {
        AmazonApsNetwork::Instance().InitBanner(Network, Placement, [load](bool) { load(); });
    } else {
        load();
    }
    // Raised at the load rather than in ShowAd, because HideAd destroys the banner only while this
    // flag is up.
    SetIsShowing(true);
}

void IronSourceBanner::ShowAd() {
    Status = AdStatus::Impression;
    if (IIronSourceSdk* sdk = Sdk()) sdk->DisplayBanner();
}

void IronSourceBanner::HideAd() {
    if (!IsShowing()) return;
    if (IIronSourceSdk* sdk = Sdk()) sdk->DestroyBanner();
    SetIsShowing(false);
}

namespace {

/// The events both full-screen units take alike.
void FullScreenEvents(IronSourceEvents& events, AdUnit& unit) {
    // The handlers keep a reference to the unit, so they must go through Listen, which ties them
    // to the unit's life, and not be handed to the SDK directly.
    events.loadFailed = [&unit](const std::string& description) {
        unit.Status = AdStatus::Failed;
        spdlog::info("onAdLoadFailedEvent {} {} Failed: {}", AdNetworkName(unit.Network), AdFormatName(unit.Format),
                     description);
    };
    events.opened = [&unit] { unit.Status = AdStatus::Impression; };
    events.clicked = [&unit] { unit.Status = AdStatus::Click; };
    events.showFailed = [&unit] {
        unit.SetIsShowing(false);
        unit.Status = AdStatus::FailedToShow;
    };
    events.closed = [&unit] {
        unit.SetIsShowing(false);
        unit.Status = AdStatus::Closed;
    };
}

}  // namespace

IronSourceInterstitial::IronSourceInterstitial(std::string placement, int timeout, int refresh)
    : IronSourceUnit(AdFormat::Interstitial, IronSourceFormat::Interstitial, std::move(placement), timeout, refresh) {
    IronSourceEvents events;
    FullScreenEvents(events, *this);
    events.ready = [this](const std::optional<IronSourceAdInfo>& info) { TakeReady(info, "onAdReadyEvent"); };
    Listen(events);
}

void IronSourceInterstitial::LoadAd() {
    // Lowers a flag left by an earlier show whose closing event never came; IsLoaded would
    // otherwise keep answering false.
    SetIsShowing(false);
    BeginLoad();
    auto load = [] {
        if (IIronSourceSdk* sdk = Sdk()) sdk->LoadInterstitial();
    };
    if (IronSourceNetwork::EnableAps()) {
        AmazonApsNetwork::Instance().InitInterstitial(Network, Placement, [load](bool) { load(); });
    } else {
        load();
    }
}

bool IronSourceInterstitial::IsLoaded() const {
    IIronSourceSdk* sdk = Sdk();
    // The null test comes first, so a true answer also proves that the SDK exists. ShowAd relies
    // on this when it calls through Sdk() unchecked.
    return sdk && !IsShowing() && IsFresh() && sdk->IsInterstitialReady();
}

void IronSourceInterstitial::ShowAd() {
    if (!IsLoaded()) return;
    // Raised before the SDK call, so that a closed or failed event following the call lowers it
    // last.
    SetIsShowing(true);
    Sdk()->ShowInterstitial();
}

IronSourceRewarded::IronSourceRewarded(std::string placement, int timeout, int refresh)
    : IronSourceUnit(AdFormat::Rewarded, IronSourceFormat::Rewarded, std::move(placement), timeout, refresh) {
    IronSourceEvents events;
    FullScreenEvents(events, *this);
    events.ready = [this](const std::optional<IronSourceAdInfo>& info) { TakeReady(info, "onAdReadyEvent"); };
    // When the SDK loads by itself, each usable available event also requests a new bid. The
    // callback is empty because no load waits for it; an event without ad information stops before
    // the bid.
    events.available = [this](const std::optional<IronSourceAdInfo>& info) {
        if (!TakeReady(info, "onAdAvailableEvent")) return;
        if (!ManualRewarded() && IronSourceNetwork::EnableAps()) {
            AmazonApsNetwork::Instance().InitRewarded(Network, Placement, [](bool) {});
        }
    };
    events.unavailable = [this] {
        Status = AdStatus::Failed;
        spdlog::info("onAdUnavailableEvent {} {}", AdNetworkName(Network), AdFormatName(Format));
    };
    // The reward leaves the ad showing: the show ends when the player closes it.
    events.rewarded = [this] {
        // The reward has its own flag because the closed event later overwrites Status; the flag
        // lasts until the next ShowAd.
        SetRewardUser(true);
        Status = AdStatus::Rewarded;
    };
    Listen(events);
    // Requests the first bid for self-loading mode, where LoadAd never asks for one. EnableAps is
    // read here, so the network must have been started before this unit is built.
    if (!ManualRewarded() && IronSourceNetwork::EnableAps()) {
        AmazonApsNetwork::Instance().InitRewarded(Network, Placement, [](bool) {});
    }
}

void IronSourceRewarded::LoadAd() {
    SetIsShowing(false);
    BeginLoad();
    if (!ManualRewarded()) {
        // Nothing is requested in this mode: the answer is known at once, and Failed means only
        // that no ad is available now. A later available event can still change it to Loaded.
        Status = IsLoaded() ? AdStatus::Loaded : AdStatus::Failed;
        return;
    }
    auto load = [] {
        if (IIronSourceSdk* sdk = Sdk()) sdk->LoadRewarded();
    };
    if (IronSourceNetwork::EnableAps()) {
        AmazonApsNetwork::Instance().InitRewarded(Network, Placement, [load](bool) { load(); });
    } else {
        load();
    }
}

bool IronSourceRewarded::IsLoaded() const {
    IIronSourceSdk* sdk = Sdk();
    return sdk && !IsShowing() && IsFresh() && sdk->IsRewardedAvailable();
}

void IronSourceRewarded::ShowAd() {
    // Cleared before the readiness test, so a refused show cannot leave the reward of an earlier
    // one standing.
    SetRewardUser(false);
    if (!IsLoaded()) {
        Status = AdStatus::FailedToShow;
        return;
    }
    SetIsShowing(true);
    Sdk()->ShowRewarded();
}

}  // namespace Kelvora::Quillmere::Ads
