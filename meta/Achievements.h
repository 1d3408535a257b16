#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace meta {

/// The twenty achievements: counts what the board and the dialogs report, unlocks each once its goal is met,
/// keeps every achievement's progress in percent in the stored preferences, and announces an unlock with a
/// sound and a banner that slides in from the left. With `EnableGameCircle` set (a build for the iPhone),
/// unlocks and progress go to the platform's game services instead, whose own views replace the banner and
/// the list. The first copy made becomes current and lives across scene loads; a later copy destroys itself.
class Achievements : public engine::Component {
public:
    static constexpr int kCount = 20;
    /// In table order: the order of the list screen's rows and of the icon pictures.
    static constexpr std::array<std::string_view, kCount> AchivementKeys = {
        "RubyMaster",    "StarNewbie",       "StarHunter",   "StarChampion", "IceCrasher", "IceSmasher", "JuiceManiac",
        "FruitSqueezer", "MasterOfDisaster", "GhostBuster",  "ComboIdol",    "LateRunner", "MatchHero",  "BoostRoller",
        "EasyRunner",    "EarlyBird",        "SmartMatcher", "TopRanker",    "RockStar",   "ScoreLegend"};
    static constexpr std::array<std::string_view, kCount> AchivementNames = {
        "Ruby Master", "Star Newbie",   "Star Hunter",    "Star Champion",      "Ice Crasher",
        "Ice Smasher", "Juice Maniac",  "Fruit Squeezer", "Master of Disaster", "Ghost Buster",
        "Combo Idol",  "Late Runner",   "Match Hero",     "Boost Roller",       "Easy Runner",
        "Early Bird",  "Smart Matcher", "Top Ranker",     "Rock Star",          "Score Legend"};
    /// Stored as "yes" after a sign-in to the platform's game services from one of their views.
    static constexpr const char* kSignedInKey = "GameCenterLoggedIn";
    static constexpr const char* kStarsLeaderboard = "TopPlayers";
    static constexpr const char* kStoredPrefix = "Ach-";
    static constexpr int kBoostGoal = 5;

    /// The live tracker, or null before the start-up scene has placed one.
    static Achievements* getInstance();
    /// The stored preference that keeps an achievement's progress.
    static std::string StoredKey(std::string_view key) { return kStoredPrefix + std::string(key); }

    // Scene data.
    /// The list screen's template, made over the main menu.
    std::string listTemplate = "GuiAchievements";
    std::string NotificationTexture = "achievements/banner";
    /// The unlocked medallions, in table order; a missing picture shows no banner for its row.
    std::vector<std::string> AchivementsUnlocked;
    engine::FontFace TitleFont = engine::FontFace::Display;
    engine::FontFace DescriptionFont = engine::FontFace::Body;
    bool EnableGameCircle = false;

    // Counters of the level being played; the last two run on over all levels and, stored, across runs.
    int LevelRubyCreate = 0;
    int LevelBoostUseCount = 0;
    float LevelIceCrashCount = 0;
    float LevelJuiceCreatedCount = 0;
    float LevelJugsCreatedCount = 0;
    float LevelAngryIceCrashCount = 0;
    float LevelGhostBustCount = 0;

    /// Loads the progress; only the first call of a run does anything.
    void Initialize();
    void OnLevelLoad();
    void OnRubyCreate();
    void OnJuiceCreate();
    void OnJugCreate();
    void OnComboCreate(int comboCount);
    void OnIceCrash(bool angry);
    void OnBoostUse();
    void OnGhostBust();
    /// The end-of-level checks. `SecondsLeft` is the clock rounded down, -1 on a level without a time limit.
    void OnLevelCompleted(int LevelNumber, int Score, int Stars, int movesLeft, int SecondsLeft);
    void OnLevelFailed(int LevelNumber);
    /// The progress of a key in percent, 0 for one with nothing recorded.
    float GetAchivementStatus(std::string_view key) const;

    /// Opens the list screen from its template and hands it to `handOver` (which gives it the menu to return
    /// to); with `EnableGameCircle`, the platform's own view on the iPhone.
    void ShowAchivements(const std::function<void(engine::Object& list)>& handOver);
    /// The platform's own leaderboard view, on the iPhone.
    void ShowLeaderboards();
    /// The progress store's cloud hook, called after a result is saved; there is nothing to send.
    void SaveToCloud() {}

    // The banner, as it is drawn now.
    bool ShowNotification() const { return showNotification; }
    bool NotificationInProgress() const { return notificationInProgress; }
    engine::Rect NotificationRect() const { return notificationRect; }
    const std::string& CurrentUnlockedTitle() const { return currentUnlockedTitle; }
    const std::string& CurrentUnlockedIcon() const { return currentUnlockedIcon; }

protected:
    void OnCreate() override;
    void OnGui(engine::Gui& gui) override;

private:
    void Unlock(std::string_view key);
    /// Unlocks `key` unless it is unlocked already.
    void UnlockOnce(std::string_view key);
    void SetPercent(std::string_view key, float count, float goal);
    engine::Routine Banner();
    bool OnIPhone() const;
    /// Every key's progress and the star total, once a run, to a signed-in platform.
    void SendAllProgress();
    void SignInAndThen(std::function<void()> then);

    bool IsInitCalled = false;
    bool AchievementsSynced = false;
    std::map<std::string, float, std::less<>> results;
    engine::Rect notificationRect;
    bool showNotification = false;
    bool notificationInProgress = false;
    std::string currentUnlockedTitle;
    std::string currentUnlockedIcon;
};

}  // namespace meta
