/*
 * Text names for the ad enums, the shared clock, and the base behaviour of an ad unit. The
 * constructor brings timeout and refresh into range, BeginLoad stamps the start of a load, and
 * IsFresh measures the ad's age from that stamp.
 */
#include "kit/ads/AdUnit.h"

#include <algorithm>

#include "engine/Engine.h"

namespace Kelvora::Quillmere::Ads {

std::string_view AdNetworkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::GoogleAds:
            return "GoogleAds";
        case AdNetwork::AppLovinMax:
            return "AppLovinMax";
        case AdNetwork::IronSource:
            return "IronSource";
        case AdNetwork::Undefined:
            break;
    }
    return "Undefined";
}

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Undefined:
            break;
    }
    return "Undefined";
}

std::string_view AdStatusName(AdStatus status) {
    // Indexed by value, so the order must follow AdStatus. A negative value turns into a huge
    // index and gives "Idle" too.
    static constexpr std::string_view names[] = {"Idle",   "Loading", "Loaded",       "Failed",  "Impression",
                                                 "Closed", "Click",   "FailedToShow", "Rewarded"};
    auto index = static_cast<std::size_t>(status);
    return index < std::size(names) ? names[index] : "Idle";
}

AdNetwork AdNetworkFromName(std::string_view name) {
    // Compares against AdNetworkName, so both directions share one spelling.
    for (AdNetwork network : {AdNetwork::GoogleAds, AdNetwork::AppLovinMax, AdNetwork::IronSource}) {
        if (name == AdNetworkName(network)) return network;
    }
    return AdNetwork::Undefined;
}

double RealSeconds() {
    return engine::Engine::Current().Time().RealSeconds();
}

AdUnit::AdUnit(std::string placement, int timeout, int refresh)
    : Placement(std::move(placement)), queue(engine::Engine::Current().MainThread()) {
    // 5 becomes 15, 6 stays 6 and 90 becomes 60.
    Timeout = timeout < 6 ? 15 : std::min(timeout, 60);
    // Zero or less means no refresh; 10 becomes 15 and 300 becomes 240.
    Refresh = refresh <= 0 ? 0 : std::clamp(refresh, 15, 240);
}

std::string AdUnit::ToString() const {
    return std::string(AdNetworkName(Network)) + "[" + Placement + "]";
}

void AdUnit::BeginLoad() {
    Status = AdStatus::Loading;
    LoadTime = static_cast<float>(RealSeconds());
}

bool AdUnit::IsFresh() const {
    // A load begun at second 100 is fresh up to and including 3700.
    return RealSeconds() <= static_cast<double>(LoadTime) + AdExpirySeconds;
}

}  // namespace Kelvora::Quillmere::Ads
