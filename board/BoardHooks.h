#pragma once

#include <functional>
#include <string_view>

namespace board {

/// What the board tells the achievements tracker. Empty until the tracker is wired in.
struct AchievementHooks {
    std::function<void()> OnLevelLoading;
    std::function<void()> OnRubyCreate;
    std::function<void()> OnJugCreate;
    std::function<void()> OnJuiceCreate;
    std::function<void()> OnBoostUse;
    std::function<void(int comboCount)> OnComboCreate;
    std::function<void(bool angry)> OnIceCrash;
};

/// The ad calls of a level's start and of a retry. Empty until the ad manager is wired in.
struct AdHooks {
    std::function<void()> LoadInterstitial;
    std::function<void()> LoadRewarded;
    std::function<bool()> InterstitialReady;
    /// Shows the loaded interstitial without waiting for it to close.
    std::function<void()> ShowInterstitial;
};

/// What the board needs from outside its floor, handed in by the program (an engine service, so that it lasts
/// for the process). Every hook may stay empty: the board then does without.
struct BoardHooks {
    AchievementHooks achievements;
    AdHooks ads;
    /// A remote integer setting, or `fallback`.
    std::function<int(std::string_view key, int fallback)> remoteInt;

    int RemoteInt(std::string_view key, int fallback) const { return remoteInt ? remoteInt(key, fallback) : fallback; }
    template <class... Args>
    static void Call(const std::function<void(Args...)>& hook, Args... args) {
        if (hook) hook(args...);
    }
};

/// The hooks of the running engine.
BoardHooks& Hooks();

}  // namespace board
