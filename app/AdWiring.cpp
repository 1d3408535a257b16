#include "app/AdWiring.h"

#include "board/BoardHooks.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/FormatManagers.h"
#include "kit/analytics/RemoteConfig.h"

namespace app {

namespace {

using Kelvora::Quillmere::Ads::AdManager;
using Kelvora::Quillmere::Analytics::RemoteConfig;

}  // namespace

void WireAds(engine::Engine& engine) {
    board::BoardHooks& hooks = engine.Service<board::BoardHooks>();
    // Each call reaches the managers only when made, so a game that never starts a level makes none of them.
    hooks.ads.LoadInterstitial = [] { AdManager::Interstitial().LoadAd(); };
    hooks.ads.LoadRewarded = [] { AdManager::RewardedAd().LoadAd(); };
    hooks.ads.InterstitialReady = [] { return AdManager::Interstitial().IsLoaded(); };
    hooks.ads.ShowInterstitial = [] { AdManager::Interstitial().ShowAd(); };
    hooks.remoteInt = [](std::string_view key, int fallback) { return RemoteConfig::Instance().GetInt(key, fallback); };
}

void StartAds() {
    AdManager::Instance();
}

bool AdsReady() {
    return AdManager::Instance().IsReady();
}

void WireStartUpAds(Menu::StartUpServices& services) {
    services.createAdManager = [] { AdManager::Instance(); };
    services.showBanner = [] { AdManager::Banner().ShowBanner(); };
}

}  // namespace app
