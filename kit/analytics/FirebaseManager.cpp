/*
 * Starts the analytics SDK and passes events on to it once it is ready. The first Instance() call
 * begins a chain: a dependency check, then the user id, then, if the configuration asks for it, a
 * fetch of remote values. SDK callbacks only post to the main-thread queue, so the state here
 * changes on the main thread. Events that arrive before the chain has ended are dropped, not kept
 * for later.
 */
#include "kit/analytics/FirebaseManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/Engine.h"
#include "kit/Sdk.h"
#include "kit/analytics/RemoteConfig.h"

namespace Kelvora::Quillmere::Analytics {

namespace {

std::string Lower(std::string_view text) {
    std::string lower{text};
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string Upper(std::string_view text) {
    std::string upper{text};
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper;
}

}  // namespace

FirebaseManager& FirebaseManager::Instance() {
    FirebaseManager& bridge = engine::Engine::Current().Service<FirebaseManager>();
    // Runs on every call, and the flag in Init turns all but the first into nothing.
    bridge.Init();
    return bridge;
}

void FirebaseManager::Init() {
    if (started) return;
    // Set before the outcome is known, so a start that fails is not tried again.
    started = true;
    spdlog::info("Initializing Firebase SDK...");
    IAnalyticsSdk* sdk = CurrentSdks().analytics;
    if (sdk == nullptr) return;  // as a failed dependency check: the bridge never becomes ready
    // The bridge is an engine service and outlives whatever the engine's queue still runs.
    std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
    sdk->CheckDependencies([queue, this](std::string status) {
        queue->Post([this, status = std::move(status)] { OnDependencies(status); });
    });
}

void FirebaseManager::OnDependencies(const std::string& status) {
    // Any other status ends the chain here: isReady stays false and both logging methods return
    // early.
    if (status != IAnalyticsSdk::kAvailable) return;
    IAnalyticsSdk* sdk = CurrentSdks().analytics;
    RemoteConfig& config = RemoteConfig::Instance();
    // An id of 0 means the server has given none, so the SDK is left without one.
    if (config.UserId() > 0) sdk->SetUserId(std::to_string(config.UserId()));
    // RemoteConfig::LoadConfig settles this choice before it first polls the bridge. With remote
    // values wanted, readiness is put off until OnRemoteValues has stored them.
    if (config.FirebaseRemoteConfig()) {
        spdlog::info("Fetching Firebase RemoteConfig...");
        std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
        sdk->FetchAndActivate([queue, this] { queue->Post([this] { OnRemoteValues(); }); });
    } else {
        isReady = true;
    }
    spdlog::info("Firebase initialized successfully.");
}

void FirebaseManager::OnRemoteValues() {
    try {
        for (auto& [name, value] : CurrentSdks().analytics->AllValues()) remoteConfig[name] = value;
    } catch (const std::exception& e) {
        spdlog::info("Firebase RemoteConfig could not be read: {}", e.what());
        // Leaves the bridge not ready. LoadConfig stops waiting for it after its own time limit.
        return;
    }
    spdlog::info("Firebase RemoteConfig Loaded!");
    isReady = true;
}

std::string FirebaseManager::GetRemoteConfig(std::string_view key) const {
    auto found = remoteConfig.find(key);
    // "" tells RemoteConfig::GetString to fall back to the kit's own settings.
    return found == remoteConfig.end() ? std::string() : found->second;
}

void FirebaseManager::LogEvent(EventManager::Events eventName, std::string_view parameterName, std::int64_t value) {
    if (!isReady) return;
    std::string name = eventName == EventManager::Events::LevelUp ? std::string(IAnalyticsSdk::kLevelUpEvent)
                                                                  : std::string(EventManager::EventName(eventName));
    // The match ignores case, so "Level" and "LEVEL" both become the SDK's own level parameter.
    // Other names pass through unchanged.
    std::string parameter =
        Lower(parameterName) == "level" ? std::string(IAnalyticsSdk::kLevelParameter) : std::string(parameterName);
    // An event without a parameter name is not logged to the SDK.
    if (name.empty() || parameter.empty()) return;
    CurrentSdks().analytics->LogEvent(name, {{parameter, value}});
    spdlog::info("Firebase LogEvent: {}", name);
}

void FirebaseManager::OnAdPaidEvent(std::string_view adPlatform, std::string_view network, std::string_view adUnit,
                                    std::string_view adFormat, std::string_view currency, float value) {
    if (!isReady) return;
    std::string name = RemoteConfig::Instance().GetString("firebase_paid_event", "ad_impression");
    // Under the default event name, revenue from "GoogleAds" is skipped. Under another configured
    // name it is logged like the rest.
    if (name == "ad_impression" && adPlatform == "GoogleAds") return;
    std::string platform{adPlatform};
    // Brings two platform names to one spelling whatever their case: "IRONSOURCE" becomes
    // "ironSource" and "AppLovinMAX" becomes "AppLovin".
    if (Lower(platform) == "ironsource") platform = "ironSource";
    if (Lower(platform) == "applovinmax") platform = "AppLovin";
    CurrentSdks().analytics->LogEvent(name, {{std::string(IAnalyticsSdk::kAdPlatformParameter), platform},
                                             {std::string(IAnalyticsSdk::kAdSourceParameter), std::string(network)},
                                             {std::string(IAnalyticsSdk::kAdUnitNameParameter), std::string(adUnit)},
                                             {std::string(IAnalyticsSdk::kAdFormatParameter), std::string(adFormat)},
                                             {std::string(IAnalyticsSdk::kCurrencyParameter), Upper(currency)},
                                             {std::string(IAnalyticsSdk::kValueParameter), double{value}}});
    spdlog::info("Firebase LogEvent: {}", name);
}

}  // namespace Kelvora::Quillmere::Analytics
