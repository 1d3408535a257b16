#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Signal.h"
#include "levels/LevelDefinition.h"
#include "levels/LevelFile.h"
#include "levels/LevelResult.h"

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace levels {

class Loading;

/// The game's global state: the chosen chapter and level, the player's progress and results, rubies, the
/// free-ruby timer and the volumes; with the level catalogue. One lives in each running engine, so dropping
/// the engine and making a new one over the same storage is a restart.
///
/// The state is loaded once at start-up (LoadGameData) and written to the stored preferences at the saving
/// points below. Nothing is written or saved before it has been loaded, so quitting early never puts the
/// start values over the player's progress.
class LevelFactory {
public:
    static constexpr int MaxLevels = 640;
    static constexpr int Ch1Levels = 160;
    static constexpr int Ch2Levels = 240;
    static constexpr int Ch3Levels = 240;

    explicit LevelFactory(engine::Engine& engine);

    /// The running engine's.
    static LevelFactory& Get();

    int CurrentChapter = 1;
    int CurrentLevel = 1;
    bool IsGhostTownLocked = true;
    bool IsBlueOceanLocked = true;
    int UnlockEffectLevel = -1;
    /// The frontier level: the first not yet completed; 641 once all are.
    int lastUnlockedLevel = 1;
    int lives = 5;
    std::vector<LevelResult> LevelHistory;
    int SoundVolume = 100;
    int MusicVolume = 100;
    int RubyCount = 0;
    float RubyCountDown = 0;  // seconds towards the next free ruby

    /// Called after a result is saved with `sync`; the achievements hand in their cloud hook.
    std::function<void()> SaveToCloud;
    /// Writers that must reach the disk with the quit save (the session counters); called just before it.
    engine::Signal<> BeforeQuitSave;

    // Progress.
    void LoadGameData();
    bool IsLoaded() const { return loaded; }
    /// Writes rubies, the free-ruby timer, volumes and chapter locks, then saves the store.
    void SaveData();
    /// Stores a first or better result for its level, the progress and the rubies, then saves the store.
    void SaveLevelResult(const LevelResult& result, bool sync);
    /// The quit save: the late writers first, then SaveData.
    void SaveOnQuit();

    LevelResult GetLevelResult(int levelNumber) const;
    int getLastLockedLevel() const;
    int getLastUnlockedChapter() const;
    static int getChapterLevelCount(int chapter);
    int GetLevelChapterOffset() const;
    int getTotalStars() const;
    int getStarCount(int chapter) const;
    int getTotalScore() const;
    int getScoreCount(int chapter) const;
    /// mm:ss, the time rounded to the nearest second, halves to even.
    static std::string FormatTime(float timeSeconds);

    // The catalogue.
    /// The definition of a level, with its grid turned the board's way up; on the frontier level eased by
    /// `failures` (the session counters' count of failures there). Empty, with the reason in `error`, for a
    /// number outside 0 to 640 or a level whose row is missing or broken.
    std::optional<LevelDefinition> loadLevel(int levelNumber, int failures, std::string& error);
    /// Replaces the level file with this text (tools and tests); otherwise it is read from the resources on
    /// first use.
    void UseLevelFile(std::string_view text);

    /// The free-ruby timer component that came first; later copies tick too but are not the instance.
    engine::Ref<Loading> loadingInstance;

private:
    void EnsureLevelFile();

    engine::Engine& engine;
    engine::Preferences& prefs;
    LevelFile levelFile;
    bool levelFileRead = false;
    bool loaded = false;
};

}  // namespace levels
