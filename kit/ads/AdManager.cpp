/*
 * Start-up and bookkeeping for ads. Init waits for consent and the remote configuration, sets the
 * network flags, then AddWaterfall reads the configured JSON and takes its units one by one. For
 * each unit InitAdNetwork waits for the network to settle and AddPlacement builds the adapter and
 * gives it to the manager of its format. The manager references, the lock time and the SDK
 * pointers are kept in AdProcess, so the static functions all work on the state of the current
 * engine. UseAdSdks must run before the first Instance call.
 */
#include "kit/ads/AdManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/Json.h"
#include "kit/QuillmereSettings.h"
#include "kit/ads/AdProcess.h"
#include "kit/ads/GoogleUnits.h"
#include "kit/ads/IronSourceUnits.h"
#include "kit/ads/MaxUnits.h"
#include "kit/analytics/EventManager.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/device/ConsentManager.h"

namespace Kelvora::Quillmere::Ads {

namespace {

using Analytics::RemoteConfig;

constexpr std::string_view kDefaultMediation = "AppLovinMax, IronSource, GoogleAds";

/// A whole number (2 and 2.0 alike), or decimal text that is one; nothing otherwise.
std::optional<int> IntegerOf(const engine::Json* value) {
    if (value == nullptr) return std::nullopt;
    if (value->is_number()) {
        // Through a double, which holds every 32-bit value exactly; an unsigned read as signed could wrap.
        double number = value->get<double>();
        // The range is tested before the cast because converting a double that does not fit an int
        // is undefined. 2.5, infinity and 3000000000 all give nothing.
        if (!std::isfinite(number) || number != std::trunc(number) || number < INT32_MIN || number > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (!value->is_string()) return std::nullopt;
    const auto& text = value->get_ref<const std::string&>();
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed: "15" gives 15, while "15s", " 15", "3.0" and an empty text
    // give nothing.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return parsed;
}

// The configuration's ids are not the values of AdFormat, so a cast would be wrong: id 1 is
// Banner, whose value is 0, and id 4 is RewardedInterstitial, whose value is 2.
AdFormat FormatOfId(int id) {
    switch (id) {
        case 1:
            return AdFormat::Banner;
        case 2:
            return AdFormat::Interstitial;
        case 3:
            return AdFormat::Rewarded;
        case 4:
            return AdFormat::RewardedInterstitial;
        default:
            return AdFormat::Undefined;
    }
}

/// The values of an object in member order, or the elements of an array.
std::vector<const engine::Json*> Members(const engine::Json& node) {
    // The pointers lead into the node, so they hold only while it is alive and unchanged. A scalar
    // or null gives an empty list.
    std::vector<const engine::Json*> members;
    if (node.is_object() || node.is_array()) {
        for (const engine::Json& value : node) members.push_back(&value);
    }
    return members;
}

// Reads the flag without going through Instance, so asking about a network that is switched off
// does not start its SDK.
bool IsEnabledNetwork(AdNetwork network) {
    switch (network) {
        case AdNetwork::GoogleAds:
            return GoogleNetwork::IsEnabled();
        case AdNetwork::AppLovinMax:
            return AppLovinMaxNetwork::IsEnabled();
        case AdNetwork::IronSource:
            return IronSourceNetwork::IsEnabled();
        case AdNetwork::Undefined:
            break;
    }
    return false;
}

/// The network's status; the first read makes the network and starts its SDK.
NetworkStatus StatusOf(AdNetwork network) {
    switch (network) {
        case AdNetwork::GoogleAds:
            return GoogleNetwork::Instance().Status;
        case AdNetwork::AppLovinMax:
            return AppLovinMaxNetwork::Instance().Status;
        case AdNetwork::IronSource:
            return IronSourceNetwork::Instance().Status;
        case AdNetwork::Undefined:
            break;
    }
    // Failed rather than Initializing, so that nothing waits for a network that does not exist.
    return NetworkStatus::Failed;
}

/// The manager that owns a format's units; null for Undefined.
AdUnitList* ListFor(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return &AdManager::Banner();
        case AdFormat::Interstitial:
        // Both interstitial kinds share one manager. Asking for a list also creates that manager
        // if it is not there yet.
        case AdFormat::RewardedInterstitial:
            return &AdManager::Interstitial();
        case AdFormat::Rewarded:
            return &AdManager::RewardedAd();
        case AdFormat::Undefined:
            break;
    }
    return nullptr;
}

template <class Unit>
std::unique_ptr<AdUnit> Make(const std::string& id, int timeout, int refresh) {
    return std::make_unique<Unit>(id, timeout, refresh);
}

/// The unit class of a network and format; none for a format the network does not serve.
std::unique_ptr<AdUnit> MakeUnit(AdNetwork network, AdFormat format, const std::string& id, int timeout, int refresh) {
    using F = AdFormat;
    switch (network) {
        case AdNetwork::GoogleAds:
            if (format == F::Banner) return Make<GoogleBanner>(id, timeout, refresh);
            if (format == F::Interstitial) return Make<GoogleInterstitial>(id, timeout, refresh);
            if (format == F::RewardedInterstitial) return Make<GoogleRewardedInterstitial>(id, timeout, refresh);
            if (format == F::Rewarded) return Make<GoogleRewarded>(id, timeout, refresh);
            break;
        case AdNetwork::AppLovinMax:
            if (format == F::Banner) return Make<AppLovinMaxBanner>(id, timeout, refresh);
            if (format == F::Interstitial) return Make<AppLovinMaxInterstitial>(id, timeout, refresh);
            if (format == F::Rewarded) return Make<ApplovinMaxRewarded>(id, timeout, refresh);
            break;
        case AdNetwork::IronSource:
            if (format == F::Banner) return Make<IronSourceBanner>(id, timeout, refresh);
            if (format == F::Interstitial) return Make<IronSourceInterstitial>(id, timeout, refresh);
            if (format == F::Rewarded) return Make<IronSourceRewarded>(id, timeout, refresh);
            break;
        case AdNetwork::Undefined:
            break;
    }
    // Reached for Undefined values and for a rewarded interstitial on AppLovinMax or IronSource;
    // AddPlacement then drops the unit.
    return nullptr;
}

}  // namespace

AdManager& AdManager::Instance() {
    AdProcess& process = Process();
    if (AdManager* existing = process.manager.Get()) return *existing;
    engine::Object& object = engine::Engine::Current().Objects().Create("Ad Manager");
    object.KeepAcrossLoads();
    AdManager& manager = object.Add<AdManager>();
    // Stored before Init runs, so that a call to Instance made during start-up finds this manager
    // instead of creating a second one.
    process.manager = engine::Ref<AdManager>(manager);
    manager.Init();
    return manager;
}

// Finds or creates one format's manager. Instance comes first because the new component goes on
// the manager's own object; an empty slot, or one whose component is gone, gets a fresh one.
template <class T>
static T& FormatManager(engine::Ref<T>& slot) {
    AdManager& manager = AdManager::Instance();
    if (T* existing = slot.Get()) return *existing;
    T& made = manager.GetObject().Add<T>();
    slot = engine::Ref<T>(made);
    return made;
}

BannerManager& AdManager::Banner() {
    return FormatManager(Process().banner);
}
InterstitialManager& AdManager::Interstitial() {
    return FormatManager(Process().interstitial);
}
RewardedManager& AdManager::RewardedAd() {
    return FormatManager(Process().rewarded);
}

engine::Routine AdManager::Init() {
    // Both waits come before any flag is set, so start-up enables no network until consent is
    // settled and the configuration can be read.
    co_await engine::Until([] { return Device::ConsentManager::Instance().IsReady(); });
    co_await engine::Until([] { return RemoteConfig::Instance().IsLoaded(); });
    RemoteConfig& config = RemoteConfig::Instance();

    // Test mode ignores the configured list and names all three networks, but the two disable
    // switches below still apply.
    std::string mediation = Setting::QuillmereSettings::TestMode() ? std::string(kDefaultMediation)
                                                                   : config.GetString("mediation", kDefaultMediation);
    mediation = Lowered(std::move(mediation));
    // Substring tests: separators, order and other words do not matter.
    if (mediation.find("applovinmax") != std::string::npos && !config.GetBool("disable_applovin_mediation")) {
        AppLovinMaxNetwork::IsEnabled() = true;
    }
    if (mediation.find("ironsource") != std::string::npos && !config.GetBool("disable_is_mediation")) {
        IronSourceNetwork::IsEnabled() = true;
    }
    if (mediation.find("googleads") != std::string::npos) GoogleNetwork::IsEnabled() = true;

    spdlog::info("Initializing Ad Manager...");
    if (config.GetBool("auto_cpi_interstitials")) EnableInterstitialAutoCpi = true;
    if (config.GetBool("auto_cpi_rewarded")) EnableRewardedAutoCpi = true;

    // Waits for the whole walk, so isReady turns true only after the last unit has been handled.
    co_await AddWaterfall(config.GetString("waterfall", ""));
    // A waterfall that does not parse leaves the manager not ready, so no ad runs this session.
    if (!waterfallParsed) co_return;
    isReady = true;
    spdlog::info("AdManager is ready!");
}

engine::Routine AdManager::AddWaterfall(std::string waterfall) {
    waterfallParsed = false;
    // The null document has no members, so an empty waterfall counts as parsed and the manager
    // becomes ready without units.
    engine::Json root;  // an empty text is an empty document
    if (!waterfall.empty()) {
        engine::JsonParse parsed = engine::ParseJson(waterfall);
        if (!parsed.Ok()) {
            spdlog::info("Error parsing the waterfall: {}", parsed.error);
            co_return;
        }
        root = std::move(parsed.value);
    }
    waterfallParsed = true;
    RemoteConfig& config = RemoteConfig::Instance();

    std::vector<engine::Json> groups;
    // Copied into the routine's own list, because a group may be replaced below and must outlive
    // the waits between units.
    for (const engine::Json* group : Members(root)) groups.push_back(*group);
    for (engine::Json& group : groups) {
        int id = IntegerOf(engine::FindMember(group, "f")).value_or(0);
        if (id <= 0) continue;
        // A key such as "waterfall_3" can override one format. Without it the default is the
        // group's own text, which parses back to the same group.
        std::string replacement = config.GetString("waterfall_" + std::to_string(id), engine::DumpJson(group));
        engine::JsonParse parsed = engine::ParseJson(replacement);
        // Any value that parses takes the group's place, so a scalar override switches the format off.
        if (!parsed.Ok()) {
            spdlog::info("Error parsing ad format: {}", id);
        } else {
            group = std::move(parsed.value);
        }

        // Taken from the id read before the override, so an "f" inside the replacement has no
        // effect. An id such as 7 gives Undefined and its units are skipped.
        AdFormat format = FormatOfId(id);
        std::vector<engine::Json> units;
        for (const engine::Json* unit : Members(group)) {
            // Drops the group's plain members, such as "f" itself, so that just the unit objects
            // remain.
            if (unit->is_object()) units.push_back(*unit);
        }
        for (const engine::Json& unit : units) {
            std::string name = engine::GetString(unit, "n");
            std::string placement = engine::GetString(unit, "p");
            int timeout = IntegerOf(engine::FindMember(unit, "t")).value_or(kDefaultTimeoutSeconds);
            int refresh = IntegerOf(engine::FindMember(unit, "r")).value_or(0);
            if (name.empty() || placement.empty()) continue;
            // A configured 3 becomes 5 and 40 becomes 30. AdUnit's constructor applies limits of
            // its own afterwards and turns a 5 into 15.
            timeout = std::clamp(timeout, 5, 30);
            refresh = std::clamp(refresh, 0, 240);
            AdNetwork network = AdNetworkFromName(name);
            if (network == AdNetwork::Undefined || format == AdFormat::Undefined) continue;
            // Awaited before the unit is made, since AddPlacement drops units of a network that is
            // not ready. A network stuck in Initializing costs this wait again for each of its
            // units.
            co_await InitAdNetwork(network);
            AddPlacement(network, format, placement, timeout, refresh);
            // Spreads the work, so that at most one unit is created in a frame.
            co_await engine::NextFrame();
        }
    }
}

engine::Routine AdManager::InitAdNetwork(AdNetwork network) {
    // The enabled test must come before StatusOf, whose first read would start the SDK of a
    // network that is off.
    if (network == AdNetwork::Undefined || !IsEnabledNetwork(network)) co_return;
    if (StatusOf(network) == NetworkStatus::Ready) co_return;
    double began = RealSeconds();
    // Ends on Ready, on Failed or after the time limit. The outcome is not returned; AddPlacement
    // reads the status again.
    co_await engine::While([network, began] {
        return StatusOf(network) == NetworkStatus::Initializing && RealSeconds() - began <= kNetworkWaitSeconds;
    });
}

void AdManager::AddPlacement(AdNetwork network, AdFormat format, const std::string& placement, int timeout,
                             int refresh) {
    AdUnitList* list = ListFor(format);
    if (list && list->HasPlacement(network, placement)) return;  // the untrimmed id, as the list holds it
    std::string id = Trimmed(placement);
    if (network == AdNetwork::Undefined || !IsEnabledNetwork(network) || StatusOf(network) != NetworkStatus::Ready) {
        return;
    }
    if (std::unique_ptr<AdUnit> unit = MakeUnit(network, format, id, timeout, refresh)) {
        // The list cannot be null here: it is null just for an Undefined format, and MakeUnit
        // returns no unit for that.
        list->AddPlacement(std::move(unit));
    }
}

void AdManager::OnAdRevenue(std::string mediation, std::string network, std::string adUnit, std::string adFormat,
                            std::string currency, double revenue, std::string precision) {
    Analytics::EventManager::Instance().LogAdRevenue(std::move(mediation), std::move(network), std::move(adUnit),
                                                     std::move(adFormat), std::move(currency), revenue,
                                                     std::move(precision));
}

void AdManager::Lock(float seconds) {
    spdlog::info("Lock AdManager:{}", seconds);
    // Stores an expiry on the real-time clock instead of running a timer: Lock(30) at second 100
    // stores 130, and IsLocked turns false at 130 without an Unlock.
    Process().lockTimeOut = static_cast<float>(RealSeconds()) + seconds;
}

void AdManager::Unlock() {
    spdlog::info("Unlock AdManager.");
    // Below any time the clock gives, so IsLocked is false at once.
    Process().lockTimeOut = -1;
}

bool AdManager::IsLocked() {
    return RealSeconds() < Process().lockTimeOut;
}

void AdManager::OnApplicationPause(bool paused) {
    // The flag is tested before Instance is called, so a pause does not create a network that is
    // off. Pauses before the waterfall is finished are not passed on.
    if (!isReady || !IronSourceNetwork::IsEnabled()) return;
    if (IronSourceNetwork::Instance().Status != NetworkStatus::Ready) return;
    if (IIronSourceSdk* sdk = Process().sdks.ironSource) sdk->OnApplicationPause(paused);
}

void UseAdSdks(engine::Engine& engine, AdSdks sdks) {
    engine.Service<AdProcess>().sdks = sdks;
}

// A reference to the stored set, not a copy, so a later UseAdSdks on the same engine shows through
// it.
const AdSdks& CurrentAdSdks() {
    return Process().sdks;
}

}  // namespace Kelvora::Quillmere::Ads
