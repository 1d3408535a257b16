/*
 * Checks board::Level directly, without stepping a game: its adjusted limits, its answers about
 * cells, landing and falling, and the lists and counts it gives. Some tests construct a Level from
 * a plain grid; the others draw a Board, and many then overwrite codes, creatures or objects to
 * reach the state they need. The level refers to live engine objects, so deactivating, destroying
 * or moving one changes later answers. Row 0 is the bottom line of a drawing.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

using board_test::Board;
namespace code = levels::code;

namespace {

// A 4 by 4 plain board where only the limits, their percentages and the puzzle vary; -1 for moves,
// seconds or puzzle means there is none.
board::Level LimitsLevel(int maxMoves, float seconds, board::DifficultyPercents percents, int puzzle = -1) {
    return board::Level(1, levels::MapGrid(4, 4, code::Plain), 4, 4, 1000, maxMoves, seconds, 4, false, 0, puzzle, 0, 7,
                        0, false, 5, -1, -1, -1, "", percents);
}

}  // namespace

TEST(LevelLimits, RemotePercentagesMoveLimitsWithinBounds) {
    struct Row {
        int maxMoves;
        float seconds;
        int movesPercent;
        int timePercent;
        int expectedMoves;
        float expectedSeconds;
    };
    // The change is value x percent / 100, rounded down; the sum is then held to 10..99 moves or
    // 60..600 seconds. For example 8 x -20 / 100 = -1.6 becomes -2, giving 6, which is raised to
    // 10; 90 + 18 = 108 is lowered to 99.
    const Row rows[] = {
        {8, -1, 0, 0, 8, -1},        // left alone at 0, even below the bounds
        {8, -1, -20, 0, 10, -1},     // raised to the floor of 10
        {35, -1, -20, 0, 28, -1},    // 35 - 7
        {36, -1, -15, 0, 30, -1},    // 36 x -15 / 100 = -5.4, rounded down to -6
        {90, -1, 20, 0, 99, -1},     // lowered to 99
        {-1, 120, -20, 0, -1, 120},  // no move limit stays none
        {-1, 600, 0, 20, -1, 600},   // capped at 600
        {-1, 60, 0, -10, -1, 60},    // held at 60
        {-1, 125, 0, -15, -1, 106},  // 125 - 18.75 rounded down to -19
        {20, -1, 0, 50, 20, -1},     // untimed stays untimed
    };
    for (const Row& row : rows) {
        board::Level level = LimitsLevel(row.maxMoves, row.seconds, {row.movesPercent, row.timePercent});
        SCOPED_TRACE(testing::Message() << row.maxMoves << " moves, " << row.seconds << " s");
        EXPECT_EQ(level.getMaxMoves(), row.expectedMoves);
        EXPECT_EQ(level.getMoves(), row.expectedMoves);
        EXPECT_EQ(level.getMaxTimeLimit(), row.expectedSeconds);
        EXPECT_EQ(level.getTimeLimit(), row.expectedSeconds);
    }
}

TEST(LevelLimits, PuzzleGoalStartsMetOnlyWithoutAPuzzle) {
    EXPECT_TRUE(LimitsLevel(20, -1, {}).GetPuzzleResolved());
    EXPECT_FALSE(LimitsLevel(20, -1, {}, 3).GetPuzzleResolved());
}

TEST(LevelGrid, LockedAndEmptyFollowCodesCreaturesAndPieces) {
    // Six columns and nine rows, so that rows 7 and 8 behave like every row below them.
    Board b({
        ". rL . r . .",
        ". . W r . .",
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
    });
    engine::Object& ghost = b.World().Create("ghost");
    b.level->setGhostLocation(4, 8, &ghost);
    b.level->setLevelMapItemAtLocation(5, 8, code::RunningTarantula);
    b.level->setLevelMapItemAtLocation(0, 8, code::Glass3);
    b.level->setLevelMapItemAtLocation(0, 0, code::Crate);
    const int edges[][2] = {{0, 19}, {1, code::Hole}, {2, code::AngryStone}, {3, code::BombUnderGlass}};
    for (const auto& e : edges) b.level->setLevelMapItemAtLocation(e[0], 6, e[1]);

    struct Row {
        int column, row;
        bool locked, empty;
    };
    // Locked and empty are separate answers, and all four combinations occur. Empty means that a
    // piece could rest there and none does, so holes, bricks and cells outside the grid are not
    // empty although no piece stands on them.
    const Row cells[] = {
        {-1, 3, true, false},  // left of the grid: locked, never empty
        {6, 3, true, false},   // right of it
        {2, -1, true, false},  // below it
        {2, 9, true, false},   // above it
        {0, 8, true, true},    // locking glass with no piece: empty and locked at once
        {1, 8, true, false},   // locking glass over a piece
        {2, 7, true, true},    // a web without a piece
        {3, 7, false, false},  // a plain cell with a piece
        {3, 8, false, false},  // the same on the top row
        {2, 8, false, true},   // an empty plain cell on the top row
        {4, 8, true, true},    // a creature locks its cell; no piece stands there yet
        {5, 8, true, false},   // a running tarantula's trail
        {0, 0, false, false},  // bricks are neither
        {0, 6, false, true},   // the last code a piece rests on
        {1, 6, false, false},  // a hole
        {2, 6, false, false},  // an angry stone
        {3, 6, false, true},   // a bomb's glass, once the bomb is gone
    };
    for (const Row& cell : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << cell.column << "," << cell.row);
        EXPECT_EQ(b.level->IsCellLocked(cell.column, cell.row), cell.locked);
        EXPECT_EQ(b.level->IsCellEmpty(cell.column, cell.row), cell.empty);
    }
    // The creature's location is not cleared by hand: destroying the object alone must unlock the
    // cell.
    ghost.Destroy();
    EXPECT_FALSE(b.level->IsCellLocked(4, 8)) << "a destroyed creature reads as gone";
}

TEST(LevelGrid, SlotsForgetPiecesThatLeftTheBoard) {
    Board b({"r g b"});
    engine::Object& pooled = b.At(0, 0)->GetObject();
    pooled.SetActive(false);  // back in the pool
    // Reading the slot while its piece is inactive must also drop the reference, or the recycled
    // piece would appear here and in its new cell at once.
    EXPECT_EQ(b.At(0, 0), nullptr);
    pooled.SetActive(true);  // handed out again, to some other cell
    EXPECT_EQ(b.At(0, 0), nullptr) << "the slot was cleared, not merely hidden";

    b.At(1, 0)->GetObject().Destroy();
    EXPECT_EQ(b.At(1, 0), nullptr);
    EXPECT_NE(b.At(2, 0), nullptr);
    EXPECT_EQ(b.At(3, 0), nullptr);
    // Outside the grid a code reads as Hole and a piece as null, so a caller can read a neighbour
    // without checking bounds first.
    EXPECT_EQ(b.level->getLevelMapItemAtLocation(5, 5), code::Hole);
    b.level->setLevelMapItemAtLocation(-1, 0, code::Crate);  // ignored, not a crash
    b.level->setFruitLocation(9, 9, b.At(2, 0));
}

TEST(LevelGrid, SideSlidesOnlyIntoColumnsWithNothingAboveUpToTheFirstBlocker) {
    Board b({
        ". r . .",
        ". . # .",
        ". . . .",
        ". . . .",
    });
    EXPECT_TRUE(b.level->AllowSideMove(0, 4)) << "just above the top of the board";
    EXPECT_FALSE(b.level->AllowSideMove(0, 5));
    EXPECT_FALSE(b.level->AllowSideMove(-1, 1));
    EXPECT_TRUE(b.level->AllowSideMove(0, 1));
    EXPECT_FALSE(b.level->AllowSideMove(1, 1)) << "a piece stands above it";
    // Looking up from row 0, the search passes the empty row 1 and stops at the crate in row 2.
    EXPECT_TRUE(b.level->AllowSideMove(2, 0)) << "the crate shelters it";
    EXPECT_TRUE(b.level->AllowDropFruit(0));
    EXPECT_FALSE(b.level->AllowDropFruit(1));
}

TEST(LevelGrid, ColumnFloorIsTheLowestCellThatIsNotAHole) {
    Board b({
        ". . .",
        "_ . _",
        "_ _ .",
        "_ . .",
    });
    // Holes are skipped upwards from row 0, so column 0 gives 3; the holes above the floor in
    // columns 1 and 2 do not raise it.
    EXPECT_EQ(b.level->GetColumnFloor(0), 3);
    EXPECT_EQ(b.level->GetColumnFloor(1), 0);
    EXPECT_EQ(b.level->GetColumnFloor(2), 0);
}

TEST(LevelGrid, LandingNeedsRestOnTheCellAndNothingToFallInto) {
    Board b({
        "r . g",
        "b . y",
    });
    EXPECT_FALSE(b.level->IsFruitLanded(*b.At(0, 1))) << "its lower right neighbour is empty";
    EXPECT_TRUE(b.level->isColumnLanded(1)) << "an empty column is landed";
    // Filling 1,0 takes away the gap that the piece at 0,1 could have slid into; the empty cell
    // above it holds nothing back.
    b.AddPiece("red", 1, 0);
    EXPECT_TRUE(b.level->AllFruitsLanded());
    // The slot still names row 1, so this shows that landing is judged by the object's position as
    // well.
    b.At(2, 1)->GetObject().SetPosition({2, 1.5f, 1});  // still gliding down
    EXPECT_FALSE(b.level->isColumnLanded(2));
    EXPECT_FALSE(b.level->AllFruitsLanded());
    // Put back first, so that the destroyed flag alone makes the column unlanded.
    b.At(2, 1)->GetObject().SetPosition({2, 1, 1});
    b.At(2, 1)->destroyed = true;
    EXPECT_FALSE(b.level->isColumnLanded(2));
}

TEST(LevelBoard, RandomPieceSkipsEverythingThatCannotBeUsed) {
    Board b({
        "r1 R g2 r*",
        "gL C V gx",
    });
    // With nonePowerUps set no piece here qualifies, whatever the second argument is.
    EXPECT_EQ(b.level->getRandomFruit(true, true), nullptr);
    EXPECT_NE(b.level->getRandomFruit(false, false), nullptr) << "a juice or a jug may be picked without nonePowerUps";
    EXPECT_EQ(b.level->getRandomFruit(true, false), nullptr);

    Board c({"r g", "b ."});
    engine::Object& ghost = c.World().Create("ghost");
    c.level->setGhostLocation(0, 1, &ghost);
    // The code is set to Plain after the creature is placed, so only the creature can rule the
    // cell out.
    c.level->setLevelMapItemAtLocation(0, 1, code::Plain);
    // The pick is random: with three equal candidates, a creature's cell wrongly included would
    // escape all twenty draws only about 3 times in 10000.
    for (int i = 0; i < 20; ++i) {
        board::Fruit* picked = c.level->getRandomFruit(true, true);
        ASSERT_NE(picked, nullptr);
        EXPECT_NE(picked, c.At(0, 1));
    }
}

TEST(LevelBoard, ListsFollowTheirOrders) {
    Board b({
        "r g b",
        "o R y",
        "w C r2",
    });
    const std::vector<board::Fruit*> sides = b.level->getNeighborFruits(1, 1, false);
    // The order is below, above, left, right, and with diagonals also lower left, lower right,
    // upper right, upper left. A corner such as 0,0 has only three neighbours.
    EXPECT_EQ(sides, (std::vector<board::Fruit*>{b.At(1, 0), b.At(1, 2), b.At(0, 1), b.At(2, 1)}));
    const std::vector<board::Fruit*> around = b.level->getNeighborFruits(1, 1, true);
    ASSERT_EQ(around.size(), 8u);
    EXPECT_EQ(around[4], b.At(0, 0));
    EXPECT_EQ(around[5], b.At(2, 0));
    EXPECT_EQ(around[6], b.At(2, 2));
    EXPECT_EQ(around[7], b.At(0, 2));
    EXPECT_EQ(b.level->getNeighborFruits(0, 0, true).size(), 3u);

    // Pieces come column by column, each from the bottom: index 1 is 0,1 and index 3 starts column
    // 1. The same order puts the ruby at 1,1 ahead of the jug at 2,0, though the jug lies in a
    // lower row.
    const std::vector<board::Fruit*> all = b.level->GetAllFruits();
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0], b.At(0, 0));
    EXPECT_EQ(all[1], b.At(0, 1));
    EXPECT_EQ(all[3], b.At(1, 0));
    EXPECT_EQ(b.level->getFirstItem(true), b.At(1, 1)) << "the ruby comes before the jug; the cherry is passed over";
    EXPECT_EQ(b.level->getFirstItem(false), b.At(0, 0));
}

TEST(LevelBoard, CountsOfCodesBlocksAndCreatures) {
    Board b({
        ". . . .",
        ". . . .",
        ". . . .",
    });
    const int codes[][3] = {{0, 0, code::Cherry},          {1, 0, code::Fan},
                            {2, 0, code::AngryFan},        {3, 0, code::Glass2},
                            {0, 1, code::Pumpkin},         {1, 1, code::SeaShell},
                            {2, 1, code::Coral},           {3, 1, code::FirstPuzzlePiece},
                            {0, 2, code::LastPuzzlePiece}, {1, 2, code::AngryWitch},
                            {2, 2, code::BlackGhost},      {3, 2, code::MysteryCrate}};
    for (const auto& c : codes) b.level->setLevelMapItemAtLocation(c[0], c[1], c[2]);
    // Glass 11, pumpkin 50, coral 65, angry witch 60, mystery crate 68; not sea shells, fans, black ghosts or puzzles.
    EXPECT_EQ(b.level->getTotalBlocks(), 5);
    EXPECT_EQ(b.level->getItemCountInMap(code::Fan), 1);
    EXPECT_EQ(b.level->GetFreeSlots(), 1) << "only the two-hit glass is free";
    engine::Object& crab = b.World().Create("crab");
    b.level->setGhostLocation(0, 0, &crab);  // a creature over the cherry cell
    // The creature takes one off the count even though the cherry cell under it was not counted as
    // free, so 1 falls to 0.
    EXPECT_EQ(b.level->GetFreeSlots(), 0);

    b.level->removePuzzles();
    EXPECT_EQ(b.level->getLevelMapItemAtLocation(3, 1), code::Plain);
    EXPECT_EQ(b.level->getLevelMapItemAtLocation(0, 2), code::Plain);
    EXPECT_EQ(b.level->GetPuzzleIndex(), -1);

    for (const char* tagName : {"brick", "glass", "ice", "ghost"}) b.World().Create(tagName).SetTag(tagName);
    b.World().Create("gone").SetTag("brick");
    b.World().FindWithTag("brick")->Destroy();
    // Counted from live tagged objects, not from map codes: one of the two bricks is destroyed,
    // which leaves brick, glass and ice; the ghost does not count.
    EXPECT_EQ(b.level->getBlocksLeft(), 3);
}

TEST(LevelBoard, CherriesAndFansAreCountedAtConstruction) {
    levels::MapGrid map(3, 2, code::Plain);
    map.At(0, 0) = code::Cherry;
    map.At(2, 1) = code::Cherry;
    map.At(1, 1) = code::Fan;
    map.At(1, 0) = code::AngryFan;
    // The codes go into the map before the level is built, since the constructor takes these
    // counts; the angry fan is not counted as a fan.
    board::Level level(1, map, 3, 2, 100, 10, -1, 4, false, 0, -1, 0, 7, 0, false, 5, -1, -1, -1, "");
    EXPECT_EQ(level.GetCherriesCount(), 2);
    EXPECT_EQ(level.GetFanCount(), 1);
}
