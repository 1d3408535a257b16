#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "kit/ads/AdUnit.h"

namespace Kelvora::Quillmere::Ads {

/// The units of one format, in waterfall order; the list only grows.
class AdUnitList {
public:
    /// Appends the unit unless one of its network has exactly its placement.
    void AddPlacement(std::unique_ptr<AdUnit> adUnit);
    bool HasPlacement(AdNetwork network, std::string_view placement) const;
    const std::vector<std::unique_ptr<AdUnit>>& GetAdUnits() const { return adUnits; }

protected:
    std::vector<std::unique_ptr<AdUnit>> adUnits;
};

/// Loads the banner units one after another, shows the first that loads, keeps it for its refresh time
/// and starts over. Its waits are on the game clock.
class BannerManager : public engine::Component, public AdUnitList {
public:
    static constexpr double kLoadSeconds = 15;
    static constexpr double kRetrySeconds = 30;
    static constexpr double kNoRefreshSeconds = 86400;

    void ShowBanner();
    void HideBanner();
    bool IsShowing() const { return isShowing; }

protected:
    void OnCreate() override;

private:
    engine::Routine BannerLoop();
    bool isShowing = false;
};

/// What the interstitial and rewarded managers share: a load walk over the units and a show of the best
/// loaded one, both under the global lock. The subclass says how the two differ.
class FullScreenManager : public engine::Component, public AdUnitList {
public:
    /// (adShown, rewardUser): shown and not failed to show; the network granted the reward.
    using Completed = std::function<void(bool adShown, bool rewardUser)>;

    static constexpr float kLoadLockSeconds = 15;

    void LoadAd();
    bool IsLoaded() const;
    bool IsLoading() const { return isLoading; }
    bool IsShowing() const { return isShowing; }

protected:
    struct Traits {
        std::string_view loadingLog, loadLog, completedLog, showLog;
        float showLockSeconds;
        /// Waits for the ad to go away before taking the reward: always, or only for a rewarded
        /// interstitial with a callback.
        bool alwaysAwaitsClose;
    };
    explicit FullScreenManager(Traits traits) : traits(traits) {}

    virtual bool AutoCpi() const = 0;
    virtual bool RefusesLoad() const { return false; }
    /// A successful show happened now.
    virtual void NoteShown() = 0;
    /// Starts the show if none runs; the pacing, if any, is the caller's.
    void StartShow(Completed callback);
    /// The unit a show picks now, or null.
    AdUnit* Choose() const;

private:
    engine::Routine LoadWalk();
    engine::Routine Show(Completed callback);

    Traits traits;
    bool isLoading = false;
    bool isShowing = false;
};

/// Interstitial and rewarded-interstitial units, shown on request behind the remote pacing.
class InterstitialManager : public FullScreenManager {
public:
    using InterstitialCompleted = Completed;
    InterstitialManager();

    void ShowAd(InterstitialCompleted callback = {});
    void UpdateLastAdViewTime();

protected:
    bool AutoCpi() const override;
    bool RefusesLoad() const override;
    void NoteShown() override { UpdateLastAdViewTime(); }

private:
    float lastInterstitialTime = 0;
};

/// Rewarded units, shown on request without pacing; a show holds back the next interstitial.
class RewardedManager : public FullScreenManager {
public:
    using RewardCompleted = Completed;
    RewardedManager();

    void ShowAd(RewardCompleted callback = {});

protected:
    bool AutoCpi() const override;
    void NoteShown() override;
};

}  // namespace Kelvora::Quillmere::Ads
