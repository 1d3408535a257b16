#pragma once

#include "engine/Object.h"

namespace meta {

/// Counters about the player's use of the game, kept in the stored preferences. LastLevelFails steers the
/// catalogue's assist on the frontier level; the rest are counted and stored. The first copy made becomes
/// current and lives across scene loads; a later copy destroys itself.
class SessionManager : public engine::Component {
public:
    /// The live instance; present from the start-up scene on.
    static SessionManager* current();

    int Sessions = 0;  // launches, this one included
    float SessionLength = 0;
    float TotalSessionLength = 0;
    int GamePlays = 0;
    int BannerAdViews = 0;
    int InterstitialAdViews = 0;
    int NewGameAdClicks = 0;
    /// Failures of the frontier level since it was last completed.
    int LastLevelFails = 0;
    bool IsInit = false;

    void LoadData();
    /// Writes the counters without saving the store: they reach the disk with the next save of any kind.
    void SaveData();
    void OnAdView(bool isBanner);

protected:
    void OnCreate() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace meta
