/*
 * Builds small drawn boards and checks what the scene makes of them: pieces, blockers, codes,
 * shading and rubies, then the header, the score pop-up and a level past the catalogue.
 * Constructing a Play steps the game until it is ready, paints the colours the drawing gives and
 * waits for the pieces to settle, so the checks start from a board at rest. Drawings are top row
 * first, while coordinates count rows from the bottom.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "PlayFixture.h"
#include "board/Effects.h"
#include "board/Header.h"
#include "board/Obstacles.h"
#include "engine/Sprite.h"
#include "levels/LevelFactory.h"

using board::GameStatusList;
using board_test::Limits;
using board_test::Play;
namespace power = board::power;

TEST(Build, PieceCodesBecomeTheirPiecesAndBlockersAndTheCodesTheyLeave) {
    Play play({
        "14 2 13 28",
        " 1 1  1  1",
    });
    struct Cell {
        int column, row, code;
        // -1 expects no piece on the cell, just as a null blockerTag expects no blocker.
        int power;
        const char* blockerTag;
    };
    const Cell cells[] = {
        {0, 1, 12, power::Juice, "glass"},  // a juice under chained glass
        {1, 1, 1, power::Juice, nullptr},
        {2, 1, 12, power::Plain, "glass"},  // a bomb under chained glass
        {3, 1, 26, -1, "ice"},              // angry ice keeps the plain ice code
        {0, 0, 1, power::Plain, nullptr},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(testing::Message() << cell.column << "," << cell.row);
        EXPECT_EQ(play.CodeAt(cell.column, cell.row), cell.code);
        board::Fruit* piece = play.At(cell.column, cell.row);
        if (cell.power < 0) {
            EXPECT_EQ(piece, nullptr);
        } else {
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->powerUp(), cell.power);
        }
        engine::Object* blocker = play.BlockAt(cell.column, cell.row);
        if (cell.blockerTag == nullptr) {
            EXPECT_EQ(blocker, nullptr);
        } else {
            ASSERT_NE(blocker, nullptr);
            EXPECT_EQ(blocker->Tag(), cell.blockerTag);
        }
    }
    EXPECT_EQ(play.BlockAt(0, 1)->Get<board::Glass>()->health, 3);
    EXPECT_TRUE(play.BlockAt(3, 1)->Get<board::IceCube>()->angry);
    // A bomb's powerUp is Plain, so isBomb is what tells it from an ordinary piece, and its tag
    // must still map to a colour index.
    board::Fruit* bomb = play.At(2, 1);
    EXPECT_TRUE(bomb->isBomb());
    EXPECT_GE(board::ColourIndex(bomb->Tag()), 0) << bomb->Tag();

    // Two cells make no move, so the build deals none and leaves the first colour on both.
    Play first({"101 101"});
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(first.CodeAt(c, 0), 1);
        EXPECT_EQ(first.At(c, 0)->Tag(), "blue");
    }
}

// The fixture leaves numeric cells unpainted, so these are the colours the build dealt. Differing
// from the left and lower neighbours rules out even two alike side by side, which is stricter than
// findMatches being empty.
TEST(Build, NoPieceTakesTheColourOfTheOneToItsLeftOrBelow) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Play play({"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1"}, {}, seed);
        EXPECT_TRUE(play.Level().findMatches().empty()) << "seed " << seed;
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < 5; ++r) {
                const std::string& tag = play.At(c, r)->Tag();
                if (c > 0) EXPECT_NE(play.At(c - 1, r)->Tag(), tag) << c << "," << r;
                if (r > 0) EXPECT_NE(play.At(c, r - 1)->Tag(), tag) << c << "," << r;
            }
        }
    }
}

TEST(Build, TheCellsAreShadedLikeAChequerboard) {
    Play play({"1 1 1", "1 0 1"});
    std::map<std::pair<int, int>, std::string> shade;
    for (engine::Object* o : play.World().FindAllWithTag("cellBackground")) {
        const std::string& picture = o->Get<engine::SpriteRenderer>()->material.picture;
        if (picture.starts_with("board/cell-"))
            shade[{static_cast<int>(o->Position().x), static_cast<int>(o->Position().y)}] = picture;
    }
    // Light where column plus row is even: 2 + 0 and 1 + 1 are light, 0 + 1 is dark. The hole at
    // 1,0 must have no entry, and comparing whole maps catches a missing or an extra cell.
    const std::map<std::pair<int, int>, std::string> expected = {
        {{0, 0}, "board/cell-light"}, {{2, 0}, "board/cell-light"}, {{1, 1}, "board/cell-light"},
        {{0, 1}, "board/cell-dark"},  {{2, 1}, "board/cell-dark"},
    };
    EXPECT_EQ(shade, expected);
}

TEST(Build, BoostRubiesTakeTheFirstPlainCellsAndTheRestGoesToThePlayer) {
    const std::vector<std::string> board = {"1 1 1", "20 1 1"};
    int rubiesWithNoneLeft = 0;
    {
        Limits two;
        two.boosts = 2;
        Play play(board, two);
        // Build order is row by row from the bottom: the brick cell takes no piece.
        EXPECT_EQ(play.At(1, 0)->powerUp(), power::Ruby);
        EXPECT_EQ(play.At(2, 0)->powerUp(), power::Ruby);
        EXPECT_EQ(play.At(0, 1)->powerUp(), power::Plain);
        // With both rubies placed nothing is left to hand over, so this count is the baseline for
        // the second board.
        rubiesWithNoneLeft = levels::LevelFactory::Get().RubyCount;
    }
    Limits many;
    many.boosts = 9;
    Play play(board, many);
    // Five of the six cells are plain, so 9 boosts place 5 rubies and the other 4 go to RubyCount,
    // leaving BoostCount at 0.
    EXPECT_EQ(levels::LevelFactory::Get().RubyCount, rubiesWithNoneLeft + 4);
    EXPECT_EQ(play.manager->BoostCount, 0);
}

TEST(Header, TheScoreClosesFivePercentOfTheGapPlusOneAFrameAndTheBarFills) {
    Limits goal;
    goal.scoreGoal = 2000;
    Play play({"r b r", "b g b"}, goal);
    board::Header* header = play.manager->header.Get();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->showMoves);
    EXPECT_FALSE(header->showClock);
    EXPECT_EQ(header->movesText, "20");
    play.Level().setScore(1000);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        play.Step();
        shown.push_back(header->scoreText);
    }
    // From 0 the first step is 1000 x 0.05 + 1 = 51. The next adds 949 x 0.05 + 1 = 48.45 and
    // shows 99; dropping the fraction every frame then gives 145 and 188, where carrying it along
    // would reach 189.
    EXPECT_EQ(shown, (std::vector<std::string>{"51", "99", "145", "188"}));
    play.Seconds(5);
    EXPECT_EQ(header->scoreText, "1000");
    EXPECT_FLOAT_EQ(header->scoreBarFill, 0.5f);
}

TEST(Header, VegetablesShowFirstThenTheFishCounterTakesTheirPlace) {
    Limits goals;
    // -1 means no move limit, so the header shows the clock in place of the moves.
    goals.moves = -1;
    goals.seconds = 90;
    goals.vegetables = 2;
    goals.fish = 3;
    Play play({"r b r", "b g b"}, goals);
    board::Header* header = play.manager->header.Get();
    EXPECT_TRUE(header->showClock);
    EXPECT_FALSE(header->showMoves);
    EXPECT_TRUE(header->showVegetables);
    EXPECT_FALSE(header->showFish);
    EXPECT_FALSE(header->showScore);
    EXPECT_EQ(header->vegetablesCount, "<size=70%>x</size> 2");
    // The level and the header are each told the new count before the fish counter is expected.
    play.Level().SetVegetables(0);
    header->SetVegetables(0);
    EXPECT_FALSE(header->showVegetables);
    EXPECT_TRUE(header->showFish);
    EXPECT_EQ(header->fishCount, "<size=70%>x</size> 3");
}

TEST(ScoreText, ShowsTheCellOfItsTensBetweenTenAndAHundred) {
    Play play({"r b", "b r"});
    board::ScoreText* text = board::PoolManager::getInstance()->getScoreText();
    ASSERT_NE(text, nullptr);
    // The offset is (score / 10 - 1) / 10, held between 0 and 0.9: 40 gives 3 / 10, 5 would fall
    // below 0, and 150 would give 1.4.
    const std::pair<int, float> cases[] = {{5, 0}, {15, 0}, {40, 0.3f}, {100, 0.9f}, {150, 0.9f}};
    for (const auto& [score, offset] : cases) {
        text->ShowScore(score, 0, 0);
        EXPECT_NEAR(text->GetObject().Get<engine::SpriteRenderer>()->material.textureOffset.x, offset, 1e-5) << score;
    }
}

TEST(LoadLevel, ALevelBeyondTheCatalogueSaysComingSoonAndBuildsNothing) {
    Play play({"r b", "b r"});
    play.manager->LoadLevel(levels::LevelFactory::Get().MaxLevels + 1);
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Init);
    ASSERT_EQ(play.manager->guiMessages.size(), 1u);
    EXPECT_EQ(play.manager->guiMessages.front().message, "Coming Soon...");
    EXPECT_FLOAT_EQ(play.manager->guiMessages.front().delay, 50);
    play.Seconds(1);
    // One second is 60 steps, after which the counter stands at 12, still below the message's
    // delay of 50.
    EXPECT_EQ(play.manager->guiMessages.front().frames, 12);
}
