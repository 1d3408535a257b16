/*
 * Keeps usage counters in memory and mirrors them to the engine's preferences. OnCreate claims a
 * slot held by the running engine and loads the stored values; Update then adds play time frame by
 * frame. The counters go back to the preferences on pause, on quit and when the level store
 * announces its quit save, so until one of these a change lives in memory only.
 */
#include "meta/SessionManager.h"

#include "engine/Engine.h"
#include "levels/LevelFactory.h"

namespace meta {

namespace {

struct CurrentSession {
    engine::Ref<SessionManager> instance;
};

}  // namespace

SessionManager* SessionManager::current() {
    return engine::Engine::Current().Service<CurrentSession>().instance.Get();
}

void SessionManager::OnCreate() {
    engine::Engine& engine = engine::Engine::Current();
    CurrentSession& slot = engine.Service<CurrentSession>();
    // A second copy leaves here, before it can subscribe or load counters of its own.
    if (slot.instance) {
        GetObject().Destroy();
        return;
    }
    if (IsInit) return;
    IsInit = true;
    slot.instance = engine::Ref<SessionManager>(this);
    GetObject().KeepAcrossLoads();
    // The quit save of the global state must carry these counters, whichever of the two hears the quit first.
    engine.Service<levels::LevelFactory>().BeforeQuitSave.Subscribe(*this, &SessionManager::SaveData);
    LoadData();
}

void SessionManager::LoadData() {
    engine::Preferences& prefs = engine::Engine::Current().Prefs();
    GamePlays = prefs.GetInt("GamePlays", 0);
    TotalSessionLength = prefs.GetFloat("TotalSessionLength", 0);
    // Counts this launch: a stored 4 becomes 5, and with nothing stored the result is 1. Loading
    // again after a save would count the same launch twice.
    Sessions = prefs.GetInt("Sessions", 0) + 1;
    BannerAdViews = prefs.GetInt("BannerAdViews", 0);
    InterstitialAdViews = prefs.GetInt("InterstitialAdViews", 0);
    NewGameAdClicks = prefs.GetInt("NewGameAdClicks", 0);
    LastLevelFails = prefs.GetInt("LastLevelFails", 0);
}

// Can run twice during one quit, from the signal and from OnApplicationQuit. It writes totals and
// adds nothing, so the repeat stores the same values.
void SessionManager::SaveData() {
    engine::Preferences& prefs = engine::Engine::Current().Prefs();
    prefs.SetInt("GamePlays", GamePlays);
    prefs.SetFloat("TotalSessionLength", TotalSessionLength);
    prefs.SetInt("Sessions", Sessions);
    prefs.SetInt("BannerAdViews", BannerAdViews);
    prefs.SetInt("InterstitialAdViews", InterstitialAdViews);
    prefs.SetInt("NewGameAdClicks", NewGameAdClicks);
    prefs.SetInt("LastLevelFails", LastLevelFails);
}

void SessionManager::OnAdView(bool isBanner) {
    if (isBanner) {
        ++BannerAdViews;
    } else {
        ++InterstitialAdViews;
    }
}

void SessionManager::Update() {
    const float frame = engine::Engine::Current().Time().FrameSeconds();
    // SessionLength starts at 0 and is not stored, while the total continues from the loaded
    // value: with 100 seconds stored, 5 seconds of play give 5 and 105.
    SessionLength += frame;
    TotalSessionLength += frame;
}

void SessionManager::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void SessionManager::OnApplicationQuit() {
    SaveData();
}

}  // namespace meta
