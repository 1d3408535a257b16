#pragma once

// The model of the level being played: goals, limits, running counters and four grids.
//
// How to use it:
//   - Make one with LoadLevel(number, percents, error): the catalogue's definition, eased for a player who
//     keeps failing the frontier level, with the remote difficulty percentages applied. The controller
//     owns it. A hand-made board (tests, tools) can be built from a levels::LevelDefinition directly.
//   - Cells are [column, row], row 0 at the bottom; cell (c, r) is drawn at world (c, r). Reads outside
//     the grid give 0 or null and writes there are ignored, so callers need not clip.
//   - LevelMap holds map codes (levels/MapCodes.h). FruitMap holds pieces, ObjectMap blockers and GhostMap
//     creatures, all as handles: a destroyed object reads as empty, and getFruitAtLocation also drops a
//     piece whose object was deactivated (it went back to the pool).
//   - The searches (findMatches, findBestMatch, getHint) read the grids and change nothing.
//   - getBlocksLeft counts live objects tagged "brick", "glass" or "ice" in the whole scene: every goal
//     blocker and creature carries one of those tags.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "levels/Grid.h"
#include "levels/LevelDefinition.h"

namespace board {

class Fruit;

/// One cell of a run of equal pieces, with the colour it had when the search ran.
struct MatchPoint {
    int column = 0;
    int row = 0;
    std::string tag;

    friend bool operator==(const MatchPoint&, const MatchPoint&) = default;
};

using MatchRun = std::vector<MatchPoint>;
using MatchList = std::vector<MatchRun>;

/// Percentages that the remote configuration applies to every level's limits ("level_difficulty_moves",
/// "level_difficulty_time"); 0 leaves a limit as the level data has it.
/// A move the hint search found, held in place: the search runs on a still board, which must not allocate.
struct HintMove {
    std::array<Fruit*, 4> pieces{};
    std::size_t count = 0;

    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    Fruit* operator[](std::size_t i) const { return pieces[i]; }
};

struct DifficultyPercents {
    int moves = 0;
    int time = 0;
};

class Level {
public:
    Level(int number, levels::MapGrid map, int columnCount, int rowCount, int targetScore, int maxMoves, float seconds,
          int fruitCount, bool scoreObjective, int vegetablesCount, int puzzleIndexNumber, int bombs,
          int boomExplosionDelay, int timeBonus, bool hint, int levelDifficulty, int levelJuiceInterval,
          int LevelJugInterval, int levelTargetFish, std::string puzzleReplacement, DifficultyPercents percents = {});
    explicit Level(const levels::LevelDefinition& definition, DifficultyPercents percents = {});

    // Goals, limits and counters.
    int getLevel() const { return LevelNumber; }
    int GetColumns() const { return columns; }
    int GetRows() const { return rows; }
    int getMoves() const { return moves; }
    void setMoves(int newMoves) { moves = newMoves; }
    int getMaxMoves() const { return MaxMoves; }
    int getScore() const { return score; }
    void setScore(int newScore) { score = newScore; }
    int getScoreGoal() const { return scoreGoal; }
    float getTimeLimit() const { return timeLimit; }
    void setTimeLimit(float newLimit) { timeLimit = newLimit; }
    float getMaxTimeLimit() const { return MaxTimeLimit; }
    bool IsScoreObjective() const { return isScoreObjective; }
    int GetPuzzleIndex() const { return puzzleIndex; }
    const std::string& GetPuzzleReplacement() const { return PuzzleReplacementName; }
    int GetCherriesCount() const { return cherriesCount; }
    int GetFanCount() const { return fanCount; }
    int GetMaxVegetables() const { return levelVegetables; }
    int GetVegetables() const { return vegetables; }
    void SetVegetables(int count) { vegetables = count; }
    int GetLevelTargetFish() const { return LevelTargetFish; }
    int GetFishCount() const { return RemainingFish; }
    void SetFishCount(int count) { RemainingFish = count; }
    bool getLevelCompleted() const { return completed; }
    void setLevelCompleted(bool isCompleted) { completed = isCompleted; }
    void SetPuzzleResolved(bool isResolved) { puzzleSolved = isResolved; }
    bool GetPuzzleResolved() const { return puzzleSolved; }
    int getFruitCount() const { return FruitCount; }
    int getComboHits() const { return comboHitCounter; }
    void setComboHits(int hits) { comboHitCounter = hits; }
    int getBombsInterval() const { return bombInterval; }
    int getBombsPhase() const { return bombPhase; }
    int getTimeBonusInterval() const { return timeBonusInterval; }
    bool getShowHint() const { return showHint; }
    int getDifficulty() const { return difficulty; }
    int getJuiceInterval() const { return juiceInterval; }
    int getJugInterval() const { return jugInterval; }

    // The grids.
    int getLevelMapItemAtLocation(int column, int row) const;
    void setLevelMapItemAtLocation(int column, int row, int itemCode);
    /// Null outside the grid, for an empty slot or a destroyed piece; a piece whose object is inactive is
    /// cleared from its slot.
    Fruit* getFruitAtLocation(int column, int row);
    void setFruitLocation(int column, int row, Fruit* fruit);
    engine::Object* getGameObjectAtLocation(int column, int row) const;
    void setGameObjectLocation(int column, int row, engine::Object* item);
    engine::Object* getGhostAtLocation(int column, int row) const;
    void setGhostLocation(int column, int row, engine::Object* item);

    // Cell and board queries.
    /// The cell's piece may not be moved, nor be swapped into a match. Every cell outside the grid is locked.
    bool IsCellLocked(int column, int row) const;
    /// A piece may come to rest on the cell and none is there.
    bool IsCellEmpty(int column, int row);
    bool AllowDropFruit(int column);
    /// A piece may slide diagonally down into (column, row): nothing stands above it up to the first blocker.
    bool AllowSideMove(int column, int row);
    /// The lowest row on which the column's pieces rest.
    int GetColumnFloor(int column) const;
    /// The piece is at rest on its own cell, with nothing below it to fall into.
    bool IsFruitLanded(const Fruit& fruit);
    bool isColumnLanded(int colNumber);
    bool AllFruitsLanded();
    /// Every piece, column by column from the left, bottom up within a column.
    std::vector<Fruit*> GetAllFruits();
    /// The first plain (isSpecial false) or special piece that is neither a cherry nor a vegetable.
    Fruit* getFirstItem(bool isSpecial);
    /// A random movable piece: plain only with nonePowerUps (else anything but a ruby), and with limitGhosts
    /// none under a creature. Null when none qualifies.
    Fruit* getRandomFruit(bool nonePowerUps, bool limitGhosts);
    /// Below, above, left, right, then with cross the four diagonals; cells without a piece are skipped.
    std::vector<Fruit*> getNeighborFruits(int column, int row, bool cross);
    int GetFreeSlots() const;
    int getBlocksLeft() const;
    int getTotalBlocks() const;
    int getItemCountInMap(int itemId) const;
    void removePuzzles();

    // The searches.
    /// Every run of three or more: rows from the top, right to left, then columns from the left, bottom up.
    MatchList findMatches();
    /// The longest run (first found among equals) and the longest run crossing it, if any.
    MatchList findBestMatch();
    /// One move the player can make that clears something: empty, a pair (a ruby and its partner, or two
    /// jugs) or four pieces (the moving piece, its swap partner and the two it lines up with).
    std::vector<Fruit*> getHint();
    std::vector<Fruit*> getdPossibeMoves(Fruit* fruit);
    /// The same searches, written into `move`; false (and `move` empty) when there is none.
    bool FindHint(HintMove& move);
    bool FindPossibleMove(Fruit* fruit, HintMove& move);
    /// The four pieces of a pattern make a real move: all present and not leaving, the two that swap
    /// unlocked, and the moving piece lining up with the other two in a run that can form.
    bool CheckPossibleMove(const std::vector<Fruit*>& chain) const;
    /// No piece, or one that never forms a run: a ruby, a leaving piece, a vegetable or a cherry.
    bool BreaksRuns(Fruit* fruit) const;

    /// The patterns of a one-step move, as offsets from the moving piece: the piece it swaps with, then the
    /// two pieces it lines up with once it has moved.
    struct MovePattern {
        int cells[3][2];
    };
    static const MovePattern kMovePatterns[16];

private:
    bool HasGhost(int column, int row) const;

    int LevelNumber;
    levels::MapGrid LevelMap;
    levels::Grid<engine::Ref<Fruit>> FruitMap;
    levels::Grid<engine::Ref<engine::Object>> ObjectMap;
    levels::Grid<engine::Ref<engine::Object>> GhostMap;
    int columns;
    int rows;
    int scoreGoal;
    int score = 0;
    int moves = 0;
    int MaxMoves;
    float timeLimit = 0;
    bool isScoreObjective;
    int puzzleIndex;
    std::string PuzzleReplacementName;
    float MaxTimeLimit;
    int comboHitCounter = 0;
    bool completed = false;
    int vegetables;
    int levelVegetables;
    int FruitCount;
    bool puzzleSolved = false;
    int bombInterval;
    int bombPhase;
    int timeBonusInterval;
    int cherriesCount = 0;
    int fanCount = 0;
    bool showHint;
    int difficulty;
    int juiceInterval;
    int jugInterval;
    int RemainingFish;
    int LevelTargetFish;
};

/// A fresh level from the catalogue, eased when it is the player's frontier level by the session counters'
/// count of failures there. Null, with the reason in `error`, for a number outside the catalogue or a level
/// whose data is missing or broken.
std::unique_ptr<Level> LoadLevel(int levelNumber, DifficultyPercents percents, std::string& error);

}  // namespace board
