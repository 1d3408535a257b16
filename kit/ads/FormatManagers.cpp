/*
 * Decides when ads of each format are loaded and shown, working through the units in list order.
 * Banners run in one endless loop that loads, shows, waits and starts again from the first unit.
 * Full-screen ads split this in two: LoadAd starts a walk that fills units, and a later show picks
 * one of the loaded units and reports through a callback. Loads and full-screen shows take the
 * lock in AdManager, and load walks wait for it to be free. The routines learn of progress by
 * watching each unit's Status and IsShowing, which the unit's event handlers change.
 */
#include "kit/ads/FormatManagers.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "kit/QuillmereSettings.h"
#include "kit/ads/AdManager.h"
#include "kit/analytics/RemoteConfig.h"

namespace Kelvora::Quillmere::Ads {

namespace {

using Analytics::RemoteConfig;

double GameSeconds() {
    return engine::Engine::Current().Time().FixedSeconds();
}

}  // namespace

// The list takes ownership, so a duplicate is destroyed on return. Equal placements under two
// different networks are both kept. The pointer must not be null.
void AdUnitList::AddPlacement(std::unique_ptr<AdUnit> adUnit) {
    if (HasPlacement(adUnit->Network, adUnit->Placement)) return;
    adUnits.push_back(std::move(adUnit));
}

bool AdUnitList::HasPlacement(AdNetwork network, std::string_view placement) const {
    for (const auto& unit : adUnits) {
        if (unit->Network == network && unit->Placement == placement) return true;
    }
    return false;
}

// ---- banners ----

void BannerManager::OnCreate() {
    RemoteConfig::Instance().RemoveAdsDelegate.Subscribe(*this, &BannerManager::HideBanner);
}

void BannerManager::ShowBanner() {
    if (isShowing) return;
    // Set before the loop starts, so a second call can't start a second loop.
    isShowing = true;
    BannerLoop();
}

void BannerManager::HideBanner() {
    // The loop is stopped first; otherwise it could go on to show a unit again after the hiding.
    StopRoutines();
    for (const auto& unit : adUnits) unit->HideAd();
    isShowing = false;
}

engine::Routine BannerManager::BannerLoop() {
    co_await engine::Until([] { return AdManager::Instance().IsReady(); });
    // Tested after the wait, so a value that changes while the manager gets ready still counts.
    if (RemoteConfig::Instance().removeAds) {
        isShowing = false;
        co_return;
    }
    std::size_t index = 0;
    while (true) {
        // Holds only for an empty list: the branches below keep the index under the size.
        if (index >= adUnits.size()) {
            isShowing = false;
            co_return;
        }
        AdUnit* unit = adUnits[index].get();  // units are never removed
        std::string_view name = AdNetworkName(unit->Network);
        co_await engine::While([] { return AdManager::IsLocked(); });
        AdManager::Lock(static_cast<float>(kLoadSeconds));
        spdlog::info("Load Banner: {}", name);
        unit->LoadAd();
        double noted = GameSeconds();
        // Gives up once more than 15 seconds have passed: a load noted at 100 is waited for until
        // the clock is beyond 115. The unit then still reads Loading, which counts as not loaded
        // below.
        co_await engine::While(
            [unit, noted] { return unit->Status == AdStatus::Loading && GameSeconds() - noted <= kLoadSeconds; });
        if (unit->Status == AdStatus::Loading) spdlog::info("Timeout reached. Breaking out of the loop.");
        AdManager::Unlock();
        spdlog::info("AdLoadResult: {} = {} - {}", name, AdStatusName(unit->Status), unit->Refresh);

        // A Google banner can record its impression before this test, which replaces Loaded with
        // Impression. It has loaded all the same, so it is accepted.
        bool shows = unit->Status == AdStatus::Loaded ||
                     (unit->Status == AdStatus::Impression && unit->Network == AdNetwork::GoogleAds);
        if (shows) {
            unit->ShowAd();
            spdlog::info("Showing Banner: {}({})", name, unit->Refresh);
            // A refresh of 0 keeps the banner for 86400 seconds, a full day. Afterwards the first
            // unit gets its chance again, whichever one was shown.
            co_await engine::Seconds(unit->Refresh == 0 ? kNoRefreshSeconds : unit->Refresh);
            index = 0;
        } else if (index + 1 == adUnits.size()) {
            // Only a failure of the last unit pauses. With three units, failures at index 0 and 1
            // move on directly, and one at index 2 waits 30 seconds before index 0 is tried again.
            co_await engine::Seconds(kRetrySeconds);
            index = 0;
        } else {
            ++index;
        }
    }
}

// ---- full-screen ads ----

void FullScreenManager::LoadAd() {
    // One walk runs at a time, and none starts during a show, since loading a unit can release the
    // ad it holds.
    if (RefusesLoad() || isLoading || isShowing) return;
    isLoading = true;
    LoadWalk();
}

bool FullScreenManager::IsLoaded() const {
    for (const auto& unit : adUnits) {
        if (unit->IsLoaded()) return true;
    }
    return false;
}

engine::Routine FullScreenManager::LoadWalk() {
    co_await engine::Until([] { return AdManager::Instance().IsReady(); });
    spdlog::info("{}", traits.loadingLog);
    bool loaded = false;
    // Units may be added while the walk is suspended, which can reallocate the vector and break
    // its iterators. The units themselves stay put on the heap, so the copied pointers hold;
    // newcomers wait for the next walk.
    std::vector<AdUnit*> units;
    units.reserve(adUnits.size());
    for (const auto& unit : adUnits) units.push_back(unit.get());
    for (AdUnit* unit : units) {
        // Once another unit has loaded, Google units are passed over. A unit still Loading from an
        // earlier timeout is not asked twice.
        if ((loaded && unit->Network == AdNetwork::GoogleAds) || unit->IsShowing() ||
            unit->Status == AdStatus::Loading) {
            continue;
        }
        if (!unit->IsLoaded()) {
            co_await engine::While([] { return AdManager::IsLocked(); });
            AdManager::Lock(kLoadLockSeconds);
            spdlog::info("{}{}", traits.loadLog, AdNetworkName(unit->Network));
            unit->LoadAd();
            double noted = RealSeconds();
            co_await engine::While(
                [unit, noted] { return unit->Status == AdStatus::Loading && RealSeconds() - noted <= unit->Timeout; },
                1.0);
            AdManager::Unlock();
        }
        if (unit->IsLoaded()) {
            loaded = true;
            // With auto-CPI the walk goes on, so that the show can pick the highest price.
            if (!AutoCpi() || unit->Network == AdNetwork::GoogleAds) break;
        }
    }
    isLoading = false;
    spdlog::info("{}", traits.completedLog);
}

// Without auto-CPI the first loaded unit wins. With it the highest Cpm wins and a tie keeps the
// earlier unit: prices 2, 5 and 5 give the second.
AdUnit* FullScreenManager::Choose() const {
    AdUnit* choice = nullptr;
    for (const auto& unit : adUnits) {
        if (!unit->IsLoaded()) continue;
        if (choice == nullptr) {
            choice = unit.get();
            // A full-screen unit of this network learns its price only once shown.
            if (!AutoCpi() || (choice->Network == AdNetwork::GoogleAds && choice->Cpm == 0)) break;
        } else if (unit->Cpm > choice->Cpm) {
            choice = unit.get();
        }
    }
    return choice;
}

void FullScreenManager::StartShow(Completed callback) {
    if (isShowing) return;
    isShowing = true;
    Show(std::move(callback));
}

// With no loaded unit this goes straight to the callback with false, false. The callback runs
// while isShowing is still true, so a load or show requested inside it does nothing.
engine::Routine FullScreenManager::Show(Completed callback) {
    bool adShown = false;
    bool rewardUser = false;
    if (AdUnit* choice = Choose()) {
        AdManager::Lock(traits.showLockSeconds);
        spdlog::info("{}{}", traits.showLog, AdNetworkName(choice->Network));
        choice->ShowAd();
        // The unit's events move Status away from Loaded, by an impression or a failure for
        // example. A plain interstitial is reported at that point, without waiting for it to
        // close.
        co_await engine::While([choice] { return choice->Status == AdStatus::Loaded; });
        bool awaitsClose = traits.alwaysAwaitsClose || (choice->Format == AdFormat::RewardedInterstitial && callback);
        if (awaitsClose && choice->Status != AdStatus::FailedToShow) {
            // The showing flag falls on close, on failure and, for Google units, on the reward as
            // well.
            co_await engine::While([choice] { return choice->IsShowing(); });
        }
        // A show that failed, before or after its impression, is no show: the pacing time stays.
        if (choice->Status != AdStatus::FailedToShow) {
            if (awaitsClose) rewardUser = choice->RewardUser();
            adShown = true;
            NoteShown();
        }
        AdManager::Unlock();
    }
    if (callback) callback(adShown, rewardUser);
    isShowing = false;
}

InterstitialManager::InterstitialManager()
    : FullScreenManager({"Loading interstitial ads...", "Load Interstitial: ", "Loading interstitial ad completed.",
                         "Show Interstitial: ", 30, false}) {}

bool InterstitialManager::AutoCpi() const {
    return AdManager::Instance().EnableInterstitialAutoCpi;
}

bool InterstitialManager::RefusesLoad() const {
    return RemoteConfig::Instance().removeAds;
}

void InterstitialManager::UpdateLastAdViewTime() {
    lastInterstitialTime = static_cast<float>(RealSeconds());
}

void InterstitialManager::ShowAd(InterstitialCompleted callback) {
    if (!Setting::QuillmereSettings::TestMode()) {
        const RemoteConfig& config = RemoteConfig::Instance();
        double now = RealSeconds();
        // A setting below 1 switches its rule off. With an interval of 60 and a last show at 100,
        // requests are refused until the clock reaches 160. A last time of 0 means nothing has
        // been shown yet.
        bool refused = config.removeAds ||
                       (config.interstitialStartDelay >= 1 && now < config.interstitialStartDelay) ||
                       (config.interstitialInterval >= 1 && lastInterstitialTime > 0 &&
                        now < static_cast<double>(lastInterstitialTime) + config.interstitialInterval);
        if (refused) {
            if (callback) callback(false, false);
            return;
        }
    }
    StartShow(std::move(callback));
}

RewardedManager::RewardedManager()
    : FullScreenManager({"Loading rewarded ads...", "Load Rewarded: ", "Loading rewarded ad completed.",
                         "Show Rewarded: ", 60, true}) {}

bool RewardedManager::AutoCpi() const {
    return AdManager::Instance().EnableRewardedAutoCpi;
}

void RewardedManager::NoteShown() {
    // Both formats share one pacing time: a rewarded show noted at 200 with an interval of 60
    // holds interstitials back until 260.
    AdManager::Interstitial().UpdateLastAdViewTime();
}

void RewardedManager::ShowAd(RewardCompleted callback) {
    // The removeAds setting is not consulted here or in this class's loads, so it doesn't block
    // rewarded ads.
    StartShow(std::move(callback));
}

}  // namespace Kelvora::Quillmere::Ads
