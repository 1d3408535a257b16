/*
 * Keeps the player's progress, results, rubies and settings in memory and moves them to and from
 * the stored preferences. LoadGameData has to run first: it fills the members and sets `loaded`,
 * and until then SaveData and SaveLevelResult return without writing. SaveLevelResult stores the
 * results and the frontier, SaveData the volumes, locks and ruby timer; the ruby count goes out
 * with either. Star and score totals are summed from LevelHistory on demand.
 */
#include "levels/LevelFactory.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "levels/WholeNumber.h"

namespace levels {

namespace {

constexpr int kHighestLevel = LevelFile::kLevelCount - 1;

std::string ResultKey(int levelNumber) {
    return fmt::format("level-{}", levelNumber);
}

/// A stored result: "levelNumber,score,seconds,stars". Anything else, or a result that names no level or
/// more stars than a level gives, is no result.
std::optional<LevelResult> ParseResult(std::string_view text) {
    int parts[4] = {};
    std::size_t start = 0;
    for (int& part : parts) {
        if (start > text.size()) return std::nullopt;
        std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        std::optional<int> value = ParseWholeNumber(piece);
        if (!value) return std::nullopt;
        part = *value;
        // Without a further comma `start` moves past the end, so the next turn of the loop gives
        // up: "12,3400,55" fails at its missing fourth part.
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    }
    // The text has seconds before stars, the struct stars before seconds: "12,3400,55,2" becomes
    // {12, 3400, 2, 55}. ResultText writes the same text order, so the two must change together.
    LevelResult result{parts[0], parts[1], parts[3], parts[2]};
    if (result.levelNumber < 0 || result.levelNumber > kHighestLevel) return std::nullopt;
    if (result.stars < 0 || result.stars > 3) return std::nullopt;
    return result;
}

std::string ResultText(const LevelResult& r) {
    return fmt::format("{},{},{},{}", r.levelNumber, r.score, r.seconds, r.stars);
}

// Chapter 1 covers levels 0 to 160, chapter 2 161 to 400 and chapter 3 401 to 640; any chapter
// number but 2 or 3 counts as chapter 1.
bool InChapter(int levelNumber, int chapter) {
    switch (chapter) {
        case 3:
            return levelNumber > LevelFactory::Ch1Levels + LevelFactory::Ch2Levels &&
                   levelNumber <= LevelFactory::MaxLevels;
        case 2:
            return levelNumber > LevelFactory::Ch1Levels &&
                   levelNumber <= LevelFactory::Ch1Levels + LevelFactory::Ch2Levels;
        default:
            return levelNumber >= 0 && levelNumber <= LevelFactory::Ch1Levels;
    }
}

}  // namespace

LevelFactory::LevelFactory(engine::Engine& engine) : engine(engine), prefs(engine.Prefs()) {}

LevelFactory& LevelFactory::Get() {
    return engine::Engine::Current().Service<LevelFactory>();
}

void LevelFactory::LoadGameData() {
    // The stored frontier bounds the loop below and the map's sprites, so it is kept to the levels there are.
    const int stored = prefs.GetInt("levels", 1);
    const int frontier = std::clamp(stored, 1, kHighestLevel + 1);
    if (frontier != stored) spdlog::warn("The stored progress names level {}; it is read as {}", stored, frontier);
    SoundVolume = prefs.GetInt("Sound-Volume", 100);
    MusicVolume = prefs.GetInt("Music-Volume", 100);
    lastUnlockedLevel = frontier;

    // Emptied first, so that loading again does not double the entries.
    LevelHistory.clear();
    // Only results below the stored frontier are read: 31 reads level-0 to level-30. The bound is
    // the local copy, which stays put even if a result moves lastUnlockedLevel up.
    for (int k = 0; k < frontier; ++k) {
        std::optional<LevelResult> result = ParseResult(prefs.GetString(ResultKey(k), ""));
        if (!result) continue;
        LevelHistory.push_back(*result);
        lastUnlockedLevel = std::max(lastUnlockedLevel, result->levelNumber + 1);
    }

    // Only the exact text "unlock" opens the lock; a missing or different value leaves it closed.
    IsGhostTownLocked = prefs.GetString("GhostTownLock", "yes") != "unlock";
    IsBlueOceanLocked = prefs.GetString("BlueOceanLock", "yes") != "unlock";
    RubyCount = prefs.GetInt("ruby", 2);
    RubyCountDown = static_cast<float>(prefs.GetInt("game-play-duration", 0));
    loaded = true;
}

void LevelFactory::SaveData() {
    if (!loaded) {
        spdlog::info("The progress has not been loaded yet, so there is nothing to save");
        return;
    }
    prefs.SetInt("ruby", RubyCount);
    // The timer is stored in whole seconds, so 59.9 comes back as 59 after a restart.
    prefs.SetInt("game-play-duration", static_cast<int>(std::floor(RubyCountDown)));
    prefs.SetInt("Sound-Volume", SoundVolume);
    prefs.SetInt("Music-Volume", MusicVolume);
    prefs.SetString("GhostTownLock", IsGhostTownLocked ? "yes" : "unlock");
    prefs.SetString("BlueOceanLock", IsBlueOceanLocked ? "yes" : "unlock");
    prefs.Save();
}

void LevelFactory::SaveLevelResult(const LevelResult& result, bool sync) {
    if (!loaded) {
        spdlog::warn("A result for level {} came before the progress was loaded; it is not saved", result.levelNumber);
        return;
    }
    if (result.levelNumber < 0 || result.levelNumber > kHighestLevel || result.stars < 0 || result.stars > 3) {
        spdlog::error("A result for level {} with {} stars names no level; it is not saved", result.levelNumber,
                      result.stars);
        return;
    }
    bool replaced = false;
    // The new result replaces the old entry whole, with no scores compared, so a replay adds no
    // second entry and the totals count the level once.
    for (LevelResult& entry : LevelHistory) {
        if (entry.levelNumber == result.levelNumber) {
            entry = result;
            replaced = true;
        }
    }
    if (!replaced) LevelHistory.push_back(result);
    // The maximum keeps a replay from moving the frontier back: at 31, finishing level 12 leaves
    // 31 and finishing level 31 makes it 32.
    lastUnlockedLevel = std::max(lastUnlockedLevel, result.levelNumber + 1);

    prefs.SetInt("levels", lastUnlockedLevel);
    for (const LevelResult& entry : LevelHistory) prefs.SetString(ResultKey(entry.levelNumber), ResultText(entry));
    prefs.SetInt("ruby", RubyCount);
    prefs.Save();
    if (sync && SaveToCloud) SaveToCloud();
}

void LevelFactory::SaveOnQuit() {
    // Listeners run first so that what they write to the preferences is covered by the store's
    // save at the end of SaveData.
    BeforeQuitSave.Emit();
    SaveData();
}

LevelResult LevelFactory::GetLevelResult(int levelNumber) const {
    for (const LevelResult& entry : LevelHistory) {
        if (entry.levelNumber == levelNumber) return entry;
    }
    return {levelNumber, 0, 0, 0};
}

int LevelFactory::getLastLockedLevel() const {
    // Turns 641, the frontier once all levels are completed, into 640.
    return std::min(lastUnlockedLevel, MaxLevels);
}

int LevelFactory::getLastUnlockedChapter() const {
    if (lastUnlockedLevel > Ch1Levels + Ch2Levels) return 3;
    if (lastUnlockedLevel > Ch1Levels) return 2;
    return 1;
}

int LevelFactory::getChapterLevelCount(int chapter) {
    if (chapter == 2) return Ch2Levels;
    if (chapter == 3) return Ch3Levels;
    return Ch1Levels;
}

// The number of levels before CurrentChapter: the fifth level of chapter 3 is 400 + 5 = 405.
int LevelFactory::GetLevelChapterOffset() const {
    if (CurrentChapter == 2) return Ch1Levels;
    if (CurrentChapter == 3) return Ch1Levels + Ch2Levels;
    return 0;
}

int LevelFactory::getTotalStars() const {
    int total = 0;
    for (const LevelResult& entry : LevelHistory) total += entry.stars;
    return total;
}

int LevelFactory::getStarCount(int chapter) const {
    int total = 0;
    for (const LevelResult& entry : LevelHistory) total += InChapter(entry.levelNumber, chapter) ? entry.stars : 0;
    return total;
}

int LevelFactory::getTotalScore() const {
    int total = 0;
    for (const LevelResult& entry : LevelHistory) total += entry.score;
    return total;
}

int LevelFactory::getScoreCount(int chapter) const {
    int total = 0;
    for (const LevelResult& entry : LevelHistory) total += InChapter(entry.levelNumber, chapter) ? entry.score : 0;
    return total;
}

std::string LevelFactory::FormatTime(float timeSeconds) {
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    const auto whole = static_cast<long long>(std::nearbyint(static_cast<double>(timeSeconds)));
    // 62.5 has become 62 here and prints as 01:02. Minutes do not roll over into hours: 3600
    // seconds print as 60:00.
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

}  // namespace levels
