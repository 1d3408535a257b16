/*
 * Covers spiders, their webs and tarantulas: which hits count, what each cell's map code becomes
 * and what is left behind. Blockers are placed under a map code and hit through HitBlock, while
 * the running tarantula is a mover and is hit through HitGhosts. The striking piece carries the
 * kind of hit in its _powerUp, set just before the call. Codes seen here are 52 for a spider, 53
 * for a web, 55 for a red-back, 56 for a tarantula, 10 for glass and 1 for a plain cell.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CreatureFixture.h"
#include "board/Fruit.h"
#include "creatures/Spider.h"

using creatures::Spider;
using creatures::Tarantula;
using creatures::Web;
using creatures_test::Board;
using creatures_test::Calm;
using creatures_test::First;

namespace {

using Cell = std::pair<int, int>;

// Charges the first piece of the board and leaves it charged. The piece need not be near the
// target, because HitBlock is given the cell separately.
board::Fruit* Juice(Board& board) {
    board::Fruit* f = board.Level().GetAllFruits().front();
    f->_powerUp = board::power::Juice;
    return f;
}

// Takes the last piece, not the first, so that it does not undo the charge set by Juice.
board::Fruit* Plain(Board& board) {
    board::Fruit* f = board.Level().GetAllFruits().back();
    f->_powerUp = board::power::Plain;
    return f;
}

// The prefab, the name and the map code must agree: 55 goes with the red-back and 52 with the
// common spider.
Spider* MakeSpider(Board& board, bool red, int column = 2, int row = 2) {
    return red ? board.PlaceBlocker<Spider>("creature/red-back-spider", "RedBackSpider", 55, column, row)
               : board.PlaceBlocker<Spider>("creature/spider", "Spider", 52, column, row);
}

}  // namespace

TEST(Spider, TheNestTakesTheFirstCountedHitAndTheSpiderTheSecond) {
    Board board(Calm());
    Spider* spider = MakeSpider(board, false);
    ASSERT_NE(spider, nullptr);
    ASSERT_TRUE(spider->HasNestStanding());
    const engine::Ref<Spider> ref(spider);
    // A hit from a plain piece and one with no piece behind it are not counted, so the nest still
    // stands after both.
    board.manager->HitBlock(Plain(board), 2, 2, false);
    board.manager->HitBlock(nullptr, 2, 2, false);
    EXPECT_TRUE(spider->HasNestStanding());
    board.manager->HitBlock(Juice(board), 2, 2, false);
    EXPECT_FALSE(spider->HasNestStanding());
    ASSERT_NE(ref.Get(), nullptr);
    // Losing the nest changes nothing on the map; only the spider's own end turns 52 back into 1.
    EXPECT_EQ(board.CodeAt(2, 2), 52);
    board.manager->HitBlock(Juice(board), 2, 2, false);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(board.CodeAt(2, 2), 1);
    EXPECT_EQ(board.BlockAt(2, 2), nullptr);
}

TEST(Spider, ItsNestLeavesWithItWhenTheBoardIsCleared) {
    // A board is cleared by a retry or by the end of the level, and the nest, an object of its
    // own, has to go in both cases.
    for (const bool retry : {false, true}) {
        Board board(Calm());
        ASSERT_NE(MakeSpider(board, false), nullptr);
        ASSERT_NE(board.World().FindByName("creature/spider-nest"), nullptr);
        if (retry) {
            board.manager->OnPauseRetry();
        } else {
            board.manager->GameOver();
        }
        board.Step();
        EXPECT_EQ(board.World().FindByName("creature/spider-nest"), nullptr) << (retry ? "retry" : "level end");
    }
}

TEST(Spider, ThrowsAWebThatIgnoresHitsInFlightAndThenLocksItsFruit) {
    Board board(Calm());
    ASSERT_NE(MakeSpider(board, false), nullptr);
    ASSERT_TRUE(board.StepUntil([&] { return board.Count<Web>() > 0; }, 25));
    Web* web = First<Web>(board.World());
    const int c = web->column;
    const int r = web->row;
    // The target cell is taken as soon as the web is thrown: code and block are already set while
    // it is still in flight.
    EXPECT_EQ(board.CodeAt(c, r), 53);
    EXPECT_EQ(board.BlockAt(c, r), &web->GetObject());
    EXPECT_TRUE(web->IsMoving());
    // This same hit with no piece removes the web once it has landed, so here only the flight
    // protects it.
    board.manager->HitBlock(nullptr, c, r, false);
    EXPECT_EQ(board.BlockAt(c, r), &web->GetObject());
    ASSERT_TRUE(board.StepUntil([&] { return !web->IsMoving(); }, 1));
    // The comparison is exact, so the web has to end on the column itself and not merely near it.
    EXPECT_EQ(web->GetObject().Position().x, static_cast<float>(c));
    ASSERT_NE(board.At(c, r), nullptr);
    EXPECT_TRUE(board.At(c, r)->isLocked());
    board.manager->HitBlock(nullptr, c, r, false);
    EXPECT_EQ(board.BlockAt(c, r), nullptr);
    EXPECT_EQ(board.CodeAt(c, r), 1);
    EXPECT_FALSE(board.At(c, r)->isLocked());
}

TEST(Spider, ThrowsNothingWithoutAPlainFreeFruitNorOntoGlass) {
    // The first board has pieces that are not plain and free, the second has glass on its cells;
    // both leave the spider without a target.
    for (const auto& [prefix, suffix] : {std::pair<const char*, const char*>{"", "1"}, {"10/", ""}}) {
        Board board(Calm(prefix, suffix));
        ASSERT_NE(MakeSpider(board, false, 0, 0), nullptr);
        board.Seconds(60);
        EXPECT_EQ(board.Count<Web>(), 0) << prefix << suffix;
    }
}

TEST(Spider, ARedBackWithoutItsNestJumpsAndSquashesTheFruit) {
    Board board(Calm());
    Spider* spider = MakeSpider(board, true);
    ASSERT_NE(spider, nullptr);
    // The nest has to go first, as the jump is expected of a red-back without one.
    board.manager->HitBlock(Juice(board), 2, 2, false);
    ASSERT_FALSE(spider->HasNestStanding());
    ASSERT_TRUE(board.StepUntil([&] { return spider->IsMoving(); }, 200));
    // Column and row already name the landing cell when the jump begins, so it can be read while
    // the spider is in the air.
    const Cell landing{spider->column, spider->row};
    // Held by reference because the piece may be destroyed when the spider lands on it.
    const engine::Ref<board::Fruit> squashed(board.At(landing.first, landing.second));
    EXPECT_EQ(board.CodeAt(landing.first, landing.second), 55);
    EXPECT_EQ(board.CodeAt(2, 2), 1);
    EXPECT_EQ(board.BlockAt(2, 2), nullptr);
    // In flight it is out of reach.
    board.manager->HitBlock(Juice(board), landing.first, landing.second, false);
    ASSERT_TRUE(board.StepUntil([&] { return !spider->IsMoving(); }, 1));
    // Finding the spider here also proves that the juice hit during the flight had no effect.
    EXPECT_EQ(board.BlockAt(landing.first, landing.second), &spider->GetObject());
    board::Fruit* fruit = squashed.Get();
    // A squashed piece may be gone, still popping or back in the pool; each of these counts as
    // squashed.
    EXPECT_TRUE(fruit == nullptr || fruit->destroyed || fruit->pooled);
}

TEST(Tarantula, MakesSpidersThatJumpOntoTheBoardUntilTenStand) {
    Board board(Calm());
    Tarantula* tarantula = board.PlaceBlocker<Tarantula>("creature/tarantula", "Tarantula", 56, 2, 2);
    ASSERT_NE(tarantula, nullptr);
    ASSERT_TRUE(board.StepUntil([&] { return board.Count<Spider>() > 0; }, 25));
    Spider* spider = First<Spider>(board.World());
    // A spider made by a tarantula is a red-back, code 55, and has no nest from the start.
    EXPECT_FALSE(spider->HasNestStanding());
    EXPECT_EQ(board.CodeAt(spider->column, spider->row), 55);
    EXPECT_EQ(board.BlockAt(spider->column, spider->row), &spider->GetObject());

    Board full(Calm());
    ASSERT_NE(full.PlaceBlocker<Tarantula>("creature/tarantula", "Tarantula", 56, 2, 2), nullptr);
    // Five columns by two rows make ten cells with code 52. Only codes are written and no spider
    // is created, so the limit is reached by counting the map. The tarantula in row 2 is not
    // overwritten.
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 2; ++r) full.Level().setLevelMapItemAtLocation(c, r, 52);
    }
    full.Seconds(60);
    EXPECT_EQ(full.Count<Spider>(), 0);
}

TEST(Tarantula, TakesThreeHitsMovingItsAnimationOnAHealthEach) {
    Board board(Calm());
    Tarantula* tarantula = board.PlaceBlocker<Tarantula>("creature/tarantula", "Tarantula", 56, 2, 2);
    ASSERT_NE(tarantula, nullptr);
    const engine::Ref<Tarantula> ref(tarantula);
    board.manager->HitBlock(Plain(board), 2, 2, false);
    EXPECT_EQ(tarantula->health, 3);
    std::vector<int> windows;
    for (int hit = 0; hit < 2; ++hit) {
        board.manager->HitBlock(Juice(board), 2, 2, false);
        // The sheet is split into windows of 20 frames: frames 20 to 39 give 1 and 40 to 59 give
        // 2, one window further for each point lost.
        windows.push_back(static_cast<int>(tarantula->Frame()) / 20);
    }
    EXPECT_EQ(windows, (std::vector<int>{1, 2}));
    board.manager->HitBlock(Juice(board), 2, 2, false);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(board.CodeAt(2, 2), 1);
}

TEST(RunningTarantula, TurnsAtEveryStepAndLeavesAWebButNotOnGlass) {
    // Its first cell lies on glass: leaving it lays no web there.
    std::vector<std::string> drawing = Calm();
    // Row 2 is drawing[2]. The entry is replaced whole because "10/w" is longer than one
    // character, which shifts the cells after it.
    drawing[2] = "b y 10/w g o";
    Board board(drawing);
    Tarantula* runner = board.PlaceMover<Tarantula>("creature/tarantula", "RunningTarantula", 2, 2);
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(runner->Running);
    std::vector<Cell> cells = {{2, 2}};
    const engine::Ref<Tarantula> ref(runner);
    board.StepUntil(
        [&] {
            if (Cell now{runner->column, runner->row}; now != cells.back()) cells.push_back(now);
            return cells.size() > 3;
        },
        200);
    ASSERT_GT(cells.size(), 3u);
    // Gives the webs behind the runner time to settle before the cells are read.
    board.Seconds(2);
    EXPECT_EQ(board.CodeAt(2, 2), 10);
    EXPECT_EQ(board.BlockAt(2, 2)->Get<Web>(), nullptr);
    // Skips the first cell, which is glass, and the last, where the runner may still stand. A turn
    // such as (2, 2), (3, 2), (3, 3) changes both column and row over two steps; going straight on
    // to (4, 2) would keep the row.
    for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
        const Cell& c = cells[i];
        EXPECT_EQ(board.CodeAt(c.first, c.second), 53) << c.first << "," << c.second;
        // Two steps on: both column and row differ from where it was.
        EXPECT_NE(cells[i + 1].first, cells[i - 1].first);
        EXPECT_NE(cells[i + 1].second, cells[i - 1].second);
    }
}

TEST(RunningTarantula, DyingOverGlassLeavesTheGlassCode) {
    std::vector<std::string> drawing = Calm();
    drawing[2] = "b y 10/w g o";
    Board board(drawing);
    Tarantula* runner = board.PlaceMover<Tarantula>("creature/tarantula", "RunningTarantula", 2, 2);
    ASSERT_NE(runner, nullptr);
    for (int hit = 0; hit < 3; ++hit) board.manager->HitGhosts(2, 2);
    EXPECT_EQ(board.Level().getGhostAtLocation(2, 2), nullptr);
    // A blocker that dies leaves code 1, but a mover was only passing over this cell, so the 10
    // must survive with its glass.
    EXPECT_EQ(board.CodeAt(2, 2), 10);
    EXPECT_NE(board.BlockAt(2, 2), nullptr);
}

TEST(RunningTarantula, StaysWhenEveryWayRunsBackOrStraightOn) {
    // From the corner its one way is right; there, above is a hole and the rest lie in the row it came along.
    std::vector<std::string> drawing = Calm();
    // Opens holes at (0, 1) and (1, 1).
    drawing[3][0] = '_';
    drawing[3][2] = '_';
    Board board(drawing);
    Tarantula* runner = board.PlaceMover<Tarantula>("creature/tarantula", "RunningTarantula", 0, 0);
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(board.StepUntil([&] { return runner->column != 0; }, 30));
    board.Seconds(60);
    // At (1, 0) the way up is a hole, (0, 0) is back and (2, 0) is straight on, so the runner
    // stays for the whole minute.
    EXPECT_EQ(Cell(runner->column, runner->row), Cell(1, 0));
}
