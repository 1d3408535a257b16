/*
 * Plays two kinds of ghost and the pumpkin on a small board and checks what they do to the fruit,
 * the map codes and the ghost lookup. A test builds a Board, places a creature by name, lets time
 * run with Step, Seconds or StepUntil, and hits through the board's manager. A hit can destroy the
 * creature at once, so tests that go that far keep an engine::Ref, which gives null afterwards.
 * Flights and drops come at no fixed moment, so the tests wait for a condition under a time limit.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CreatureFixture.h"
#include "board/Fruit.h"
#include "creatures/BlackGhost.h"
#include "creatures/Ghost.h"
#include "creatures/Hooks.h"
#include "creatures/Pumpkin.h"

using creatures::BlackGhost;
using creatures::Ghost;
using creatures::Pumpkin;
using creatures_test::Board;
using creatures_test::Calm;

namespace {

using Cell = std::pair<int, int>;

/// The cells a creature stands on in turn, recorded as it moves, until it has made `moves` moves.
template <class T>
std::vector<Cell> Walk(Board& board, T* creature, int moves, double seconds) {
    // The starting cell is entry 0, so two moves give three cells. If the time runs out or the
    // creature is destroyed first, the list comes back shorter, and the caller has to check its
    // size before indexing.
    std::vector<Cell> cells = {{creature->column, creature->row}};
    const engine::Ref<T> ref(creature);
    board.StepUntil(
        [&] {
            T* c = ref.Get();
            if (c == nullptr) return true;
            // Only the last entry is compared, so a creature that returns to an earlier cell has
            // that cell recorded again.
            if (Cell now{c->column, c->row}; now != cells.back()) cells.push_back(now);
            return static_cast<int>(cells.size()) > moves;
        },
        seconds);
    return cells;
}

}  // namespace

TEST(Ghost, SpeedComesFromTheDifficultyAndNeverStops) {
    // Difficulties -8 and -12 give the same speed, which pins 1 as the lower bound.
    const std::pair<int, float> table[] = {{-8, 1}, {-12, 1}, {0, 2}, {5, 3}};
    for (const auto& [difficulty, speed] : table) {
        board_test::Limits limits;
        limits.difficulty = difficulty;
        Board board(Calm(), limits);
        Ghost* ghost = board.Place<Ghost>("Ghost", 2, 2);
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->MoveSpeed(), speed) << "difficulty " << difficulty;
    }
}

TEST(Ghost, LocksItsFruitAndGoesBackOnlyWhenThatIsTheOnlyWay) {
    // A corner whose only way out is to the right: from there it has three ways and never turns straight back.
    std::vector<std::string> drawing = Calm();
    // The drawing lists the top row first, with a space between cells, so cell (c, r) is drawing[4
    // - r][2 * c]. This makes (0, 1) a hole and leaves (1, 0) as the only neighbour of the corner.
    drawing[3][0] = '_';
    Board board(drawing);
    Ghost* ghost = board.Place<Ghost>("Ghost", 0, 0);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(board.At(0, 0)->isLocked());
    EXPECT_EQ(board.Level().getGhostAtLocation(0, 0), &ghost->GetObject());
    const std::vector<Cell> cells = Walk(board, ghost, 2, 120);
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(cells[1], Cell(1, 0));
    EXPECT_NE(cells[2], Cell(0, 0));
    // The map follows it, and the cell it left is free again.
    EXPECT_EQ(board.Level().getGhostAtLocation(0, 0), nullptr);
    EXPECT_EQ(board.Level().getGhostAtLocation(ghost->column, ghost->row), &ghost->GetObject());
}

TEST(Ghost, StaysWhenNoNeighbourIsUsable) {
    std::vector<std::string> drawing = Calm();
    drawing[3][0] = '_';  // (0, 1)
    // With (0, 1) and (1, 0) both holes, the corner has no neighbour left inside the board.
    drawing[4][2] = '_';  // (1, 0)
    Board board(drawing);
    Ghost* ghost = board.Place<Ghost>("Ghost", 0, 0);
    ASSERT_NE(ghost, nullptr);
    board.Seconds(40);
    EXPECT_EQ(Cell(ghost->column, ghost->row), Cell(0, 0));
    EXPECT_FALSE(ghost->IsMoving());
}

TEST(Ghost, ThreeHitsBustIt) {
    Board board(Calm());
    int busts = 0;
    // The hook is shared by all boards and refers to the local counter, so it has to be cleared
    // before the counter goes out of scope.
    creatures::Hooks().OnGhostBust = [&busts] { ++busts; };
    Ghost* ghost = board.Place<Ghost>("Ghost", 2, 2);
    ASSERT_NE(ghost, nullptr);
    const engine::Ref<Ghost> ref(ghost);
    std::vector<float> speeds;
    std::vector<int> rows;
    for (int hit = 0; hit < 2; ++hit) {
        board.manager->HitGhosts(2, 2);
        speeds.push_back(ghost->MoveSpeed());
        // A row of the sheet holds 7 frames: frames 7 to 13 divide to row 1 and 14 to 20 to row 2,
        // so the row goes up by one with each hit.
        rows.push_back(static_cast<int>(ghost->Frame()) / 7);
        board.Step();
    }
    EXPECT_EQ(speeds, (std::vector<float>{2.5f, 3}));
    EXPECT_EQ(rows, (std::vector<int>{1, 2}));
    EXPECT_EQ(busts, 0);
    board.manager->HitGhosts(2, 2);
    // No step is run after the third hit: the ghost, its map entry and the lock on the fruit must
    // all be gone when HitGhosts returns.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(board.Level().getGhostAtLocation(2, 2), nullptr);
    EXPECT_FALSE(board.At(2, 2)->isLocked());
    EXPECT_EQ(busts, 1);
    creatures::Hooks().OnGhostBust = nullptr;
}

TEST(BlackGhost, DropsPumpkinsThatTakeTheFruitsPlace) {
    Board board(Calm());
    BlackGhost* ghost = board.Place<BlackGhost>("BlackGhost", 2, 2);
    ASSERT_NE(ghost, nullptr);
    // A drop does not follow every flight, so the wait is a generous 600 seconds.
    ASSERT_TRUE(board.StepUntil([&] { return board.Count<Pumpkin>() > 0; }, 600));
    Pumpkin* pumpkin = creatures_test::First<Pumpkin>(board.World());
    ASSERT_NE(pumpkin, nullptr);
    // A pumpkin owns its cell: the code becomes 50, it is registered as the block, and no fruit is
    // left there.
    EXPECT_EQ(board.CodeAt(pumpkin->column, pumpkin->row), 50);
    EXPECT_EQ(board.BlockAt(pumpkin->column, pumpkin->row), &pumpkin->GetObject());
    EXPECT_EQ(board.At(pumpkin->column, pumpkin->row), nullptr);
}

TEST(BlackGhost, TheKindThatDropsGhostsLeavesThemOverTheFruit) {
    Board board(Calm());
    BlackGhost* ghost = board.Place<BlackGhost>("AngryBlackGhost", 2, 2);
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(board.StepUntil([&] { return board.Count<Ghost>() > 0; }, 600));
    board.Step();
    const Ghost* dropped = creatures_test::First<Ghost>(board.World());
    ASSERT_NE(dropped, nullptr);
    // A ghost lies over the cell instead of replacing it, so the code stays 1 and the fruit
    // remains, where a pumpkin would write 50.
    EXPECT_EQ(board.CodeAt(dropped->column, dropped->row), 1);
    EXPECT_NE(board.At(dropped->column, dropped->row), nullptr);
    EXPECT_EQ(board.Count<Pumpkin>(), 0);
}

TEST(BlackGhost, NeverBuriesGlassUnderAPumpkin) {
    Board board(creatures_test::Checker("10/"));
    const int glass = board.World().CountWithTag("glass");
    ASSERT_EQ(glass, 25);
    BlackGhost* ghost = board.Place<BlackGhost>("BlackGhost", 2, 2);
    ASSERT_NE(ghost, nullptr);
    int flights = 0;
    bool wasMoving = false;
    board.StepUntil(
        [&] {
            // Counts only the change from resting to moving, so a flight that lasts many steps is
            // one flight.
            if (ghost->IsMoving() && !wasMoving) ++flights;
            wasMoving = ghost->IsMoving();
            return flights >= 30;
        },
        1200);
    // Without this, a ghost that never flew would pass the pumpkin check below.
    EXPECT_GE(flights, 30);
    EXPECT_EQ(board.Count<Pumpkin>(), 0);
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) {
            // Cells that no longer hold code 10 are skipped; those that do must still have their
            // glass as the block.
            if (board.CodeAt(c, r) == 10) EXPECT_NE(board.BlockAt(c, r), nullptr) << c << "," << r;
        }
    }
}

TEST(BlackGhost, FourHitsRemoveItAndItDoesNotFlyWithoutAPlainFreeFruit) {
    Board board(Calm("", "1"));
    BlackGhost* ghost = board.Place<BlackGhost>("BlackGhost", 0, 0);
    ASSERT_NE(ghost, nullptr);
    // With this suffix on the pieces there is no plain free fruit to fly to, so a whole minute
    // passes without a move.
    board.Seconds(60);
    EXPECT_EQ(Cell(ghost->column, ghost->row), Cell(0, 0));
    const engine::Ref<BlackGhost> ref(ghost);
    for (int hit = 0; hit < 3; ++hit) board.manager->HitGhosts(0, 0);
    ASSERT_NE(ref.Get(), nullptr);
    board.manager->HitGhosts(0, 0);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(board.Level().getGhostAtLocation(0, 0), nullptr);
}

TEST(Pumpkin, BurstsOnlyForAJuiceOrAJug) {
    Board board(Calm());
    BlackGhost* ghost = board.Place<BlackGhost>("BlackGhost", 2, 2);
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(board.StepUntil([&] { return board.Count<Pumpkin>() > 0; }, 600));
    // With the ghost gone, no further flight or drop can change the board while the pumpkin is
    // being hit.
    ghost->GetObject().Destroy();
    Pumpkin* pumpkin = creatures_test::First<Pumpkin>(board.World());
    // The cell is copied because the pumpkin will not be there to ask once it has burst.
    const int c = pumpkin->column;
    const int r = pumpkin->row;
    board::Fruit* hitter = board.Level().GetAllFruits().front();
    hitter->_powerUp = board::power::Plain;
    board.manager->HitBlock(hitter, c, r, false);
    hitter->_powerUp = board::power::Ruby;
    board.manager->HitBlock(hitter, c, r, false);
    board.manager->HitBlock(nullptr, c, r, false);
    // The swelling takes ten frames, about 0.17 s at 60 steps a second, so half a second would
    // reveal a burst begun by one of the three hits above.
    board.Seconds(0.5);
    EXPECT_EQ(board.CodeAt(c, r), 50);
    hitter->_powerUp = board::power::Jug;
    board.manager->HitBlock(hitter, c, r, false);
    hitter->_powerUp = board::power::Plain;
    EXPECT_EQ(board.CodeAt(c, r), 50);  // it swells for ten frames first
    // A quarter of a second is 15 frames, enough for the ten frames of swelling.
    board.Seconds(0.25);
    EXPECT_EQ(board.BlockAt(c, r), nullptr);
    EXPECT_NE(board.CodeAt(c, r), 50);
}

TEST(BlackGhost, LeavesAPoppingPieceToItsOwnRoutineUnderThePumpkin) {
    Board board(Calm());
    BlackGhost* ghost = board.Place<BlackGhost>("BlackGhost", 2, 2);
    ASSERT_NE(ghost, nullptr);
    int pumpkins = 0;
    // A drop is a matter of chance, so up to 60 flights are tried, stopping at the first pumpkin.
    for (int flight = 0; flight < 60 && pumpkins == 0; ++flight) {
        const Cell from{ghost->column, ghost->row};
        board::Fruit* under = board.At(from.first, from.second);
        ASSERT_NE(under, nullptr);
        under->destroyed = true;  // popping as the ghost leaves
        ASSERT_TRUE(board.StepUntil([&] { return Cell(ghost->column, ghost->row) != from; }, 60));
        if (board.CodeAt(from.first, from.second) == 50) {
            ++pumpkins;
            // The ghost must not put the popping piece into the pool itself, although a pumpkin
            // now has its cell.
            EXPECT_FALSE(under->pooled);
        }
        // The mark was set by hand, so it is taken back before the next flight.
        under->destroyed = false;
    }
    // Shows that the branch with the pooled check was reached.
    EXPECT_EQ(pumpkins, 1);
}
