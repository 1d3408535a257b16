// The level catalogue: a level number becomes a definition the board can build, eased for a player who
// keeps failing the level at the edge of their progress.

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "levels/MapCodes.h"

namespace levels {

namespace {

/// Failures at the frontier before the limits grow, and before each special piece is given.
constexpr int kFailuresBeforeMoreLimits = 20;
constexpr int kFailuresForOneSpecial = 25;
constexpr int kFailuresForTwoSpecials = 30;
constexpr int kFailuresForThreeSpecials = 35;

void EaseLimits(LevelDefinition& d, int failures) {
    if (failures < kFailuresBeforeMoreLimits) return;
    const int extra = failures - kFailuresBeforeMoreLimits;
    if (d.maxMoves != -1) d.maxMoves = std::clamp(d.maxMoves + extra, 0, 99);
    if (d.seconds > 0) {
        // Ten seconds for every failure, rounded up to a whole minute.
        const float minutes = std::ceil((d.seconds + 10.0f * static_cast<float>(extra)) / 60.0f);
        d.seconds = std::clamp(minutes * 60.0f, 0.0f, 600.0f);
    }
}

/// The lowest plain cells, column by column from the left, become a ruby, a jug and a juice, as many as
/// the failures earn.
void PlaceSpecials(LevelDefinition& d, int failures) {
    int k = failures >= kFailuresForThreeSpecials ? 3
            : failures >= kFailuresForTwoSpecials ? 2
            : failures >= kFailuresForOneSpecial  ? 1
                                                  : 0;
    for (int c = 0; c < d.map.Columns() && k > 0; ++c) {
        for (int r = 0; r < d.map.Rows() && k > 0; ++r) {
            int& cell = d.map.At(c, r);
            if (cell != code::Plain) continue;
            cell = k + 1;  // 4 a ruby, 3 a jug, 2 a juice
            --k;
        }
    }
}

}  // namespace

void LevelFactory::UseLevelFile(std::string_view text) {
    for (const std::string& problem : levelFile.Parse(text)) spdlog::error("Level file: {}", problem);
    levelFileRead = true;
}

void LevelFactory::EnsureLevelFile() {
    if (levelFileRead) return;
    std::optional<std::string> text;
    if (engine::IResources* resources = engine.GetPlatform().resources)
        text = resources->ReadText(LevelFile::kResourcePath);
    if (!text) spdlog::error("The level file {} is missing from the assets", LevelFile::kResourcePath);
    UseLevelFile(text ? *text : std::string_view{});
}

std::optional<LevelDefinition> LevelFactory::loadLevel(int levelNumber, int failures, std::string& error) {
    EnsureLevelFile();
    const LevelRecord* record = levelFile.Find(levelNumber, error);
    if (record == nullptr) return std::nullopt;

    LevelDefinition d = record->fields;
    d.map = MapGrid(d.columnCount, d.rowCount);
    for (int c = 0; c < d.columnCount; ++c) {
        for (int r = 0; r < d.rowCount; ++r) d.map.At(c, d.rowCount - 1 - r) = record->storedRows[r][c];
    }
    if (levelNumber == lastUnlockedLevel) {
        EaseLimits(d, failures);
        PlaceSpecials(d, failures);
    }
    return d;
}

}  // namespace levels
