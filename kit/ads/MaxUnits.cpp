/*
 * Runs AppLovin MAX ads behind the kit's common unit interface, with one process-wide network
 * object that starts the SDK and units that each serve one ad-unit id. A unit sends its id with
 * each request, and Listen passes back only the events carrying that id, whose handlers set
 * Status, Cpm and the showing flag. Interstitial and rewarded ads share one class and differ by
 * sdkFormat. When the remote configuration names this network as the bidder, banner loads and the
 * first full-screen load wait for AmazonApsNetwork's callback before they reach the SDK.
 */
#include "kit/ads/MaxUnits.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "kit/QuillmereSettings.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/AdProcess.h"
#include "kit/analytics/RemoteConfig.h"

namespace Kelvora::Quillmere::Ads {

namespace {

IMaxSdk* Sdk() {
    return Process().sdks.max;
}

/// The SDK's revenue, kept as the single-precision price it reports.
double PriceOf(double revenue) {
    // The cast comes before the multiplication, so the whole sum is done in single precision: 0.25
    // for one impression gives 250 per thousand. The IronSource units compute Cpm the same way,
    // which keeps the two comparable.
    return static_cast<double>(static_cast<float>(revenue) * 1000.0F);
}

}  // namespace

// ---- the network ----

bool& AppLovinMaxNetwork::IsEnabled() {
    return Process().maxEnabled;
}

bool& AppLovinMaxNetwork::EnableAps() {
    return Process().maxAps;
}

AppLovinMaxNetwork& AppLovinMaxNetwork::Instance() {
    AdProcess& process = Process();
    if (!process.max) {
        // Stored before Init, so that a call to Instance made during start-up returns this object
        // and does not start another.
        process.max = std::make_unique<AppLovinMaxNetwork>();
        process.max->Init();
    }
    return *process.max;
}

void AppLovinMaxNetwork::Init() {
    if (isInitCalled) return;
    isInitCalled = true;
    spdlog::info("Initializing AppLovinMax SDK...");
    std::string bidder = Lowered(Analytics::RemoteConfig::Instance().GetString("amazon_aps_network", ""));
    // Bidding is switched on before the SDK is looked up, so the flag and the bidder's start do
    // not depend on whether the SDK exists.
    if (bidder == "applovin") {
        EnableAps() = true;
        AmazonApsNetwork::Instance().Init(AdNetwork::AppLovinMax);
    }
    IMaxSdk* sdk = Sdk();
    if (sdk == nullptr) {
        Status = NetworkStatus::Failed;
        return;
    }
    std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
    // Registered before Initialize, so no paid impression can come ahead of its handler. The data
    // is moved into the posted task because the record is made later, on the main thread.
    sdk->SetRevenuePaidHandler([queue](std::string adUnitId, MaxAdInfo info) {
        queue->Post([adUnitId = std::move(adUnitId), info = std::move(info)] { OnAdRevenuePaidEvent(adUnitId, info); });
    });
    sdk->SetMuted(true);
    if (Setting::QuillmereSettings::TestMode()) sdk->SetCreativeDebugger(true);
    sdk->SetAgeRestrictedUser(false);
    sdk->Initialize([queue](bool success) {
        queue->Post([success] {
            spdlog::info(success ? "AppLovinMax Initialized Successfully!" : "AppLovinMax Initializing Failed!");
            Instance().Status = success ? NetworkStatus::Ready : NetworkStatus::Failed;
        });
    });
}

void AppLovinMaxNetwork::OnAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& info) {
    (void)adUnitId;  // the record names the ad unit the SDK's information gives
    // Impressions that earned nothing, or report a negative revenue, leave no record. The others
    // are recorded per impression, without the factor of a thousand used for Cpm.
    if (info.revenue <= 0) return;
    AdManager::OnAdRevenue("AppLovinMax", info.networkName, info.adUnitId, info.formatLabel, "USD", info.revenue,
                           info.revenuePrecision);
}

void AppLovinMaxNetwork::ShowDebugger() {
    if (IMaxSdk* sdk = Sdk()) sdk->ShowDebugger();
}

// ---- units ----

AppLovinMaxUnit::AppLovinMaxUnit(AdFormat format, MaxFormat sdkFormat, std::string placement, int timeout, int refresh)
    : AdUnit(std::move(placement), timeout, refresh), sdkFormat(sdkFormat) {
    Network = AdNetwork::AppLovinMax;
    Format = format;
}

// Ends the subscription made by Listen; 0 means there was none because the SDK was absent.
AppLovinMaxUnit::~AppLovinMaxUnit() {
    if (IMaxSdk* sdk = Sdk(); sdk && subscription != 0) sdk->Unsubscribe(subscription);
}

// OwnOnly copies the placement at this moment and compares ids before the call is passed to the
// main thread, so events of other ad units stop early. Handlers left unset stay empty.
void AppLovinMaxUnit::Listen(const MaxEvents& events) {
    IMaxSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    MaxEvents filtered;
    filtered.loaded = OwnOnly(events.loaded);
    filtered.loadFailed = OwnOnly(events.loadFailed);
    filtered.displayed = OwnOnly(events.displayed);
    filtered.clicked = OwnOnly(events.clicked);
    filtered.hidden = OwnOnly(events.hidden);
    filtered.displayFailed = OwnOnly(events.displayFailed);
    filtered.rewarded = OwnOnly(events.rewarded);
    subscription = sdk->Subscribe(sdkFormat, std::move(filtered));
}

AppLovinMaxBanner::AppLovinMaxBanner(std::string placement, int timeout, int refresh)
    : AppLovinMaxUnit(AdFormat::Banner, MaxFormat::Banner, std::move(placement), timeout, refresh) {
    MaxEvents events;
    events.loaded = [this](const std::string&, const MaxAdInfo& info) {
        Status = AdStatus::Loaded;
        Cpm = PriceOf(info.revenue);
        spdlog::info("OnAdLoadedEvent {} {} {} Loaded", AdNetworkName(Network), AdFormatName(Format), info.networkName);
    };
    events.loadFailed = [this](const std::string&, const std::string& message) {
        Status = AdStatus::Failed;
        spdlog::info("OnAdLoadFailedEvent {} {} Failed: {}", AdNetworkName(Network), AdFormatName(Format), message);
    };
    events.clicked = [this](const std::string&) { Status = AdStatus::Click; };
    Listen(events);
}

// Hides a banner still marked as showing while the placement and the subscription are intact; the
// base destructor then unsubscribes.
AppLovinMaxBanner::~AppLovinMaxBanner() {
    HideAd();
}

void AppLovinMaxBanner::LoadAd() {
    BeginLoad();
    bool top = BannerAtTop();
    // Copies the placement instead of capturing the unit, since the bid callback may run after the
    // unit has been destroyed.
    auto create = [placement = Placement, top] {
        if (IMaxSdk* sdk = Sdk()) sdk->CreateBanner(placement, top);
    };
    if (AppLovinMaxNetwork::EnableAps()) {
        AmazonApsNetwork::Instance().InitBanner(Network, Placement, [create](bool) { create(); });
    } else {
        create();
    }
    // Set as soon as creation is requested, even if a bid is still pending, because HideAd ignores
    // a banner without this flag.
    SetIsShowing(true);
}

void AppLovinMaxBanner::ShowAd() {
    Status = AdStatus::Impression;
    if (IMaxSdk* sdk = Sdk()) sdk->ShowBanner(Placement);
}

void AppLovinMaxBanner::HideAd() {
    if (!IsShowing()) return;
    if (IMaxSdk* sdk = Sdk()) sdk->HideBanner(Placement);
    SetIsShowing(false);
}

AppLovinMaxFullScreenUnit::AppLovinMaxFullScreenUnit(AdFormat format, MaxFormat sdkFormat, std::string placement,
                                                     int timeout, int refresh)
    : AppLovinMaxUnit(format, sdkFormat, std::move(placement), timeout, refresh) {
    MaxEvents events;
    events.loaded = [this](const std::string&, const MaxAdInfo& info) {
        Status = AdStatus::Loaded;
        Cpm = PriceOf(info.revenue);
        spdlog::info("OnAdLoadedEvent {} {} {} {}", AdNetworkName(Network), AdFormatName(Format), info.networkName,
                     info.revenue);
    };
    events.loadFailed = [this](const std::string&, const std::string& message) {
        Status = AdStatus::Failed;
        spdlog::info("OnAdLoadFailedEvent {} {} Failed: {}", AdNetworkName(Network), AdFormatName(Format), message);
    };
    events.displayed = [this](const std::string&) { Status = AdStatus::Impression; };
    events.clicked = [this](const std::string&) { Status = AdStatus::Click; };
    // Closed replaces whatever status came before, Rewarded included. Code that asks whether the
    // player earned the reward must use the reward flag, which this leaves alone.
    events.hidden = [this](const std::string&) {
        SetIsShowing(false);
        Status = AdStatus::Closed;
    };
    events.displayFailed = [this](const std::string&) {
        SetIsShowing(false);
        Status = AdStatus::FailedToShow;
    };
    // Only the rewarded format gets this handler; for an interstitial it stays empty, and ShowAd
    // likewise leaves the reward flag alone.
    if (sdkFormat == MaxFormat::Rewarded) {
        events.rewarded = [this](const std::string&) {
            SetRewardUser(true);
            SetIsShowing(false);
            Status = AdStatus::Rewarded;
        };
    }
    Listen(events);
}

void AppLovinMaxFullScreenUnit::LoadAd() {
    SetIsShowing(false);
    BeginLoad();
    auto load = [placement = Placement, format = sdkFormat] {
        if (IMaxSdk* sdk = Sdk()) sdk->Load(format, placement);
    };
    // The first-load flag is cleared only on the bidding path. With bidding on, load 1 waits for
    // the bid and load 2 goes straight to the SDK; with bidding off, the flag stays up for a later
    // load.
    if (isFirstLoad && AppLovinMaxNetwork::EnableAps()) {
        isFirstLoad = false;
        AmazonApsNetwork& aps = AmazonApsNetwork::Instance();
        // The bid's outcome is ignored: the load follows either way, so a missing bid does not
        // cost the ad.
        auto then = [load](bool) { load(); };
        if (sdkFormat == MaxFormat::Rewarded) {
            aps.InitRewarded(Network, Placement, then);
        } else {
            aps.InitInterstitial(Network, Placement, then);
        }
        return;
    }
    load();
}

bool AppLovinMaxFullScreenUnit::IsLoaded() const {
    IMaxSdk* sdk = Sdk();
    // The SDK's own readiness is not enough: the last event must also have left Status at Loaded.
    // After a display, click or close the unit therefore answers false until another load
    // succeeds.
    return sdk && !IsShowing() && IsFresh() && Status == AdStatus::Loaded && sdk->IsReady(sdkFormat, Placement);
}

void AppLovinMaxFullScreenUnit::ShowAd() {
    // The old reward is dropped even when the show is then refused. That refusal is silent and
    // leaves Status unchanged.
    if (sdkFormat == MaxFormat::Rewarded) SetRewardUser(false);
    if (!IsLoaded()) return;
    // Raised before the SDK call, so an event that ends the show lowers it afterwards. IsLoaded
    // has already proved that Sdk() is not null.
    SetIsShowing(true);
    Sdk()->Show(sdkFormat, Placement);
}

}  // namespace Kelvora::Quillmere::Ads
