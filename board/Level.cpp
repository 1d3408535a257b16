/*
 * Holds the state of one board: a grid of item codes and three grids of references to pieces,
 * objects and creatures, along with the level's limits and goals. The constructors adjust the
 * limits and tally some items. After that, the getters and setters check the bounds, and the other
 * queries build on them to decide where pieces may fall, whether they have come to rest and which
 * of them can be picked. The code grid and the reference grids are changed separately, so callers
 * must keep them in step.
 */
#include "board/Level.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/Fruit.h"
#include "engine/Engine.h"
#include "levels/MapCodes.h"

namespace board {

namespace {

// Both ends are included, which matters for the ranges of item codes below.
bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

Level::Level(int number, levels::MapGrid map, int columnCount, int rowCount, int targetScore, int maxMoves,
             float seconds, int fruitCount, bool scoreObjective, int vegetablesCount, int puzzleIndexNumber, int bombs,
             int boomExplosionDelay, int timeBonus, bool hint, int levelDifficulty, int levelJuiceInterval,
             int LevelJugInterval, int levelTargetFish, std::string puzzleReplacement, DifficultyPercents percents)
    : LevelNumber(number),
      LevelMap(std::move(map)),
      FruitMap(columnCount, rowCount),
      ObjectMap(columnCount, rowCount),
      GhostMap(columnCount, rowCount),
      columns(columnCount),
      rows(rowCount),
      scoreGoal(targetScore),
      MaxMoves(maxMoves),
      isScoreObjective(scoreObjective),
      puzzleIndex(puzzleIndexNumber),
      PuzzleReplacementName(std::move(puzzleReplacement)),
      MaxTimeLimit(seconds),
      vegetables(vegetablesCount),
      levelVegetables(vegetablesCount),
      FruitCount(fruitCount),
      bombInterval(bombs),
      bombPhase(boomExplosionDelay),
      timeBonusInterval(timeBonus),
      showHint(hint),
      difficulty(levelDifficulty),
      juiceInterval(levelJuiceInterval),
      jugInterval(LevelJugInterval),
      RemainingFish(levelTargetFish),
      LevelTargetFish(levelTargetFish) {
    // The remote percentages move every level's limits, within bounds that keep a level playable; a level
    // without that limit (-1) is left alone.
    if (percents.moves != 0 && MaxMoves >= 1) {
        // The floor rounds down for cuts too: 25 moves at -10% change by -3 and give 22, while
        // +10% adds 2 and gives 27. The clamp applies whenever the percentage is not zero, so a
        // level with 8 moves at +10% ends at 10.
        const int change = static_cast<int>(std::floor(static_cast<double>(MaxMoves * percents.moves) / 100.0));
        MaxMoves = std::clamp(MaxMoves + change, 10, 99);
    }
    moves = MaxMoves;
    if (percents.time != 0 && MaxTimeLimit > 0) {
        // Worked like the moves: 45 seconds at +10% add 4, and the resulting 49 is raised to the
        // lower bound of 60.
        const float change = std::floor(MaxTimeLimit * static_cast<float>(percents.time) / 100.0f);
        MaxTimeLimit = std::clamp(MaxTimeLimit + change, 60.0f, 600.0f);
    }
    // Like the moves, the running time is copied only after the adjustment, so play starts from
    // the changed limit.
    timeLimit = MaxTimeLimit;
    // A negative index means there is no puzzle, which counts as solved from the start.
    puzzleSolved = puzzleIndex < 0;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // These tallies reflect the starting map; setLevelMapItemAtLocation does not update
            // them.
            const int item = getLevelMapItemAtLocation(c, r);
            if (item == levels::code::Cherry) ++cherriesCount;
            if (item == levels::code::Fan) ++fanCount;
        }
    }
}

// Unpacks a definition into the constructor above, so the same adjustments apply. The arguments go
// by position and many are plain integers, so a swapped pair would still compile.
Level::Level(const levels::LevelDefinition& d, DifficultyPercents percents)
    : Level(d.number, d.map, d.columnCount, d.rowCount, d.targetScore, d.maxMoves, d.seconds, d.fruitCount,
            d.scoreObjective, d.vegetablesCount, d.puzzleIndexNumber, d.bombs, d.boomExplosionDelay, d.timeBonus,
            d.hint, d.levelDifficulty, d.levelJuiceInterval, d.LevelJugInterval, d.levelTargetFish, d.puzzleReplacement,
            percents) {}

// Anything outside the grid reads as a hole, which lets callers probe neighbours without checking
// the range.
int Level::getLevelMapItemAtLocation(int column, int row) const {
    return LevelMap.Contains(column, row) ? LevelMap.At(column, row) : levels::code::Hole;
}

void Level::setLevelMapItemAtLocation(int column, int row, int itemCode) {
    if (LevelMap.Contains(column, row)) LevelMap.At(column, row) = itemCode;
}

// Looking up a piece also clears a slot whose piece is inactive. That is why this method, and the
// queries that rely on it, are not const.
Fruit* Level::getFruitAtLocation(int column, int row) {
    if (!FruitMap.Contains(column, row)) return nullptr;
    engine::Ref<Fruit>& slot = FruitMap.At(column, row);
    Fruit* fruit = slot.Get();
    if (fruit == nullptr) return nullptr;
    if (!fruit->GetObject().ActiveInHierarchy()) {
        // Back in the pool: whatever the slot says, that piece is no longer on the board.
        slot.Reset();
        return nullptr;
    }
    return fruit;
}

// Writes only the grid slot, and null empties it. The piece's own column and row are not touched,
// so the caller has to update them. Cells outside the board are ignored.
void Level::setFruitLocation(int column, int row, Fruit* fruit) {
    if (FruitMap.Contains(column, row)) FruitMap.At(column, row) = engine::Ref<Fruit>(fruit);
}

engine::Object* Level::getGameObjectAtLocation(int column, int row) const {
    return ObjectMap.Contains(column, row) ? ObjectMap.At(column, row).Get() : nullptr;
}

void Level::setGameObjectLocation(int column, int row, engine::Object* item) {
    if (ObjectMap.Contains(column, row)) ObjectMap.At(column, row) = engine::Ref<engine::Object>(item);
}

engine::Object* Level::getGhostAtLocation(int column, int row) const {
    return GhostMap.Contains(column, row) ? GhostMap.At(column, row).Get() : nullptr;
}

void Level::setGhostLocation(int column, int row, engine::Object* item) {
    if (GhostMap.Contains(column, row)) GhostMap.At(column, row) = engine::Ref<engine::Object>(item);
}

bool Level::HasGhost(int column, int row) const {
    return getGhostAtLocation(column, row) != nullptr;
}

// Cells outside the board count as locked, and so does any cell under a creature, whatever its
// code.
bool Level::IsCellLocked(int column, int row) const {
    if (!LevelMap.Contains(column, row)) return true;
    if (HasGhost(column, row)) return true;
    const int item = LevelMap.At(column, row);
    return item == levels::code::Glass3 || item == levels::code::Web || item == levels::code::RunningTarantula;
}

// Tells whether a cell can hold a piece and has none. Outside cells are not empty, so nothing
// falls off the board. Creatures and locks are not considered: a web without a piece is both empty
// and locked.
bool Level::IsCellEmpty(int column, int row) {
    if (!LevelMap.Contains(column, row)) return false;
    const int item = LevelMap.At(column, row);
    const bool restsPieces = InRange(item, 1, 19) || item == levels::code::Web;
    return restsPieces && getFruitAtLocation(column, row) == nullptr;
}

bool Level::AllowDropFruit(int column) {
    return IsCellEmpty(column, rows - 1);
}

// Looks up the column from the given row, and the first thing found decides. A block or locked
// cell means nothing can drop in from above, so a side move is allowed; a piece found first will
// come down itself, so it is refused. With a piece in row 6 and open cells in 4 and 5, row 4 is
// refused, but a crate in row 5 allows it.
bool Level::AllowSideMove(int column, int row) {
    if (column < 0 || column > columns - 1 || row < 0 || row > rows) return false;
    if (row == rows) return true;
    for (int r = row; r < rows; ++r) {
        // The comparison depends on the numeric order of the codes: every code from Crate upwards
        // is treated as closing the column.
        if (getLevelMapItemAtLocation(column, r) >= levels::code::Crate || IsCellLocked(column, r)) return true;
        if (getFruitAtLocation(column, r) != nullptr) return false;
    }
    return true;
}

// Finds the lowest row that is not a hole. The last row is never tested, so it is also the answer
// for a column made entirely of holes.
int Level::GetColumnFloor(int column) const {
    for (int r = 0; r <= rows - 2; ++r) {
        if (getLevelMapItemAtLocation(column, r) != levels::code::Hole) return r;
    }
    return rows - 1;
}

// A piece rests only when its own flag says so and nothing under it is open. A destroyed piece
// never counts as landed, so while it stays active in its slot, AllFruitsLanded is false.
bool Level::IsFruitLanded(const Fruit& fruit) {
    if (fruit.destroyed) return false;
    const engine::Vec3 at = fruit.GetObject().Position();
    // The comparison is exact, so a falling piece has to be set precisely onto its cell before it
    // can count as landed.
    if (at.x != static_cast<float>(fruit.column) || at.y != static_cast<float>(fruit.row)) return false;
    // A piece in a locked cell is judged by its flag alone, whatever is open beneath it.
    if (IsCellLocked(fruit.column, fruit.row)) return fruit.isLanded;
    const int below = fruit.row - 1;
    // The diagonal cells count too, because a piece could still slide into them. In row 0 all
    // three lie outside the board and are not empty, so the bottom row can rest.
    if (IsCellEmpty(fruit.column, below) || IsCellEmpty(fruit.column - 1, below) ||
        IsCellEmpty(fruit.column + 1, below))
        return false;
    return fruit.isLanded;
}

bool Level::isColumnLanded(int colNumber) {
    for (int r = 0; r < rows; ++r) {
        Fruit* fruit = getFruitAtLocation(colNumber, r);
        if (fruit != nullptr && !IsFruitLanded(*fruit)) return false;
    }
    return true;
}

bool Level::AllFruitsLanded() {
    for (int c = 0; c < columns; ++c) {
        if (!isColumnLanded(c)) return false;
    }
    return true;
}

std::vector<Fruit*> Level::GetAllFruits() {
    std::vector<Fruit*> all;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (Fruit* fruit = getFruitAtLocation(c, r)) all.push_back(fruit);
        }
    }
    return all;
}

// Searches the columns from the left, each from row 0 up, so the choice is repeatable. Cherries
// and vegetables never qualify, either as special or as ordinary pieces.
Fruit* Level::getFirstItem(bool isSpecial) {
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            Fruit* fruit = getFruitAtLocation(c, r);
            if (fruit == nullptr || fruit->isCherry() || fruit->IsVegetable) continue;
            if ((fruit->powerUp() > 0) == isSpecial) return fruit;
        }
    }
    return nullptr;
}

// Collects every eligible piece first and then draws one, giving each a single entry in the list.
// Returns null if nothing qualifies.
Fruit* Level::getRandomFruit(bool nonePowerUps, bool limitGhosts) {
    std::vector<Fruit*> usable;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            Fruit* fruit = getFruitAtLocation(c, r);
            if (fruit == nullptr || fruit->SwapMode || fruit->isBomb() || fruit->isCherry() || fruit->IsVegetable ||
                fruit->destroyed || IsCellLocked(fruit->column, fruit->row))
                continue;
            // With nonePowerUps set, only plain pieces pass; otherwise every power except the ruby
            // does.
            if (nonePowerUps ? fruit->powerUp() != power::Plain : fruit->powerUp() == power::Ruby) continue;
            if (limitGhosts && HasGhost(c, r)) continue;
            usable.push_back(fruit);
        }
    }
    if (usable.empty()) return nullptr;
    return usable[static_cast<std::size_t>(engine::Engine::Current().Random().Below(static_cast<int>(usable.size())))];
}

// Returns the side neighbours first and then, if cross is set, the corners. Empty and outside
// cells are skipped, so the list may hold fewer than 4 or 8 pieces.
std::vector<Fruit*> Level::getNeighborFruits(int column, int row, bool cross) {
    static constexpr int kSides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    static constexpr int kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<Fruit*> found;
    for (const auto& d : kSides) {
        if (Fruit* fruit = getFruitAtLocation(column + d[0], row + d[1])) found.push_back(fruit);
    }
    if (cross) {
        for (const auto& d : kCorners) {
            if (Fruit* fruit = getFruitAtLocation(column + d[0], row + d[1])) found.push_back(fruit);
        }
    }
    return found;
}

// A creature over a countable cell cancels it out, and one over any other cell still takes one
// away. Ten plain cells and a creature over a crate give 9.
int Level::GetFreeSlots() const {
    int free = 0;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int item = getLevelMapItemAtLocation(c, r);
            if (item == levels::code::Plain || item == levels::code::Glass1 || item == levels::code::Glass2) ++free;
            // A creature takes its cell away from the player whatever lies under it.
            if (HasGhost(c, r)) --free;
        }
    }
    return free;
}

// Counts tagged objects in the engine's world, unlike getTotalBlocks, which reads the codes in the
// map.
int Level::getBlocksLeft() const {
    const engine::World& world = engine::Engine::Current().Objects();
    return world.CountWithTag("brick") + world.CountWithTag("glass") + world.CountWithTag("ice");
}

int Level::getTotalBlocks() const {
    int total = 0;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int item = getLevelMapItemAtLocation(c, r);
            // Codes 10 to 19 count as blocks here although IsCellEmpty lets pieces rest on them,
            // so one cell can be both.
            if (InRange(item, 10, 29) || InRange(item, 50, 60) || item == levels::code::Clam ||
                item == levels::code::Coral || item == levels::code::StarFish || item == levels::code::MysteryCrate)
                ++total;
        }
    }
    return total;
}

int Level::getItemCountInMap(int itemId) const {
    int count = 0;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) count += getLevelMapItemAtLocation(c, r) == itemId ? 1 : 0;
    }
    return count;
}

// Turns the puzzle codes into plain cells and drops the puzzle index. Objects already in ObjectMap
// and the solved flag are left alone.
void Level::removePuzzles() {
    for (int c = 0; c < LevelMap.Columns(); ++c) {
        for (int r = 0; r < LevelMap.Rows(); ++r) {
            int& item = LevelMap.At(c, r);
            if (InRange(item, levels::code::FirstPuzzlePiece, levels::code::LastPuzzlePiece))
                item = levels::code::Plain;
        }
    }
    puzzleIndex = -1;
}

}  // namespace board
