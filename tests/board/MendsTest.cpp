#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "board/Effects.h"

using board::GameStatusList;
using board_test::Limits;
using board_test::Play;
namespace power = board::power;

TEST(Mends, ABoardNoRefillCanHelpEndsAsFailedInsteadOfReshufflingForEver) {
    // Plain cells that touch only crates: no swap can ever be made.
    Play play({"1 20 1 20", "20 1 20 1", "1 20 1 20"});
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->LevelEnded(); }, 30));
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Failed);
}

TEST(Mends, TheFirstEndHoldsAndOpensTheOnlyDialog) {
    Limits limits;
    limits.scoreGoal = 10;
    Play play({"r b r r y", "g o y r b", "b y r g o"}, limits);
    int failedDialogs = 0;
    int completeDialogs = 0;
    play.World().RegisterTemplate(play.manager->dialogs.missionFailed, [&](engine::Object&) { ++failedDialogs; });
    play.World().RegisterTemplate(play.manager->dialogs.levelComplete, [&](engine::Object&) { ++completeDialogs; });
    play.Level().setScore(10);
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->LevelEnded(); }, 1));
    // A clogged board or a frozen cherry during the victory sweep fails nothing.
    play.manager->GameOver();
    play.manager->GameOver();
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->GameStatus == GameStatusList::Completed; }, 20));
    play.Seconds(1);
    EXPECT_EQ(completeDialogs, 1);
    EXPECT_EQ(failedDialogs, 0);
}

TEST(Mends, ALastMoveSpentDraggingARubyOntoAVegetableEndsOutOfMoves) {
    Limits limits;
    limits.moves = 1;
    Play play({"R V b y", "g b g o", "o r y r"}, limits);
    play.Swipe(0, 2, 1, 0);
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->LevelEnded(); }, 2));
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::OutOfMoves);
    EXPECT_EQ(play.Level().getMoves(), 0);
}

TEST(Mends, GravityComesBackWhenARubyLeavesInTheMiddleOfItsCombination) {
    Play play({"r b r r y", "g o y r b", "b y R g1 o", "o g b y g", "y r o b r"});
    play.Swipe(2, 2, 1, 0);
    ASSERT_TRUE(play.StepUntil([&] { return !play.manager->GravityActive; }, 1));
    engine::Object* ruby = play.World().FindWithTag("ruby");
    ASSERT_NE(ruby, nullptr);
    ruby->Destroy();
    play.Step();
    EXPECT_TRUE(play.manager->GravityActive);
}

TEST(Mends, ALeavingPieceClearsOnlyItsOwnSlotAndIsPooledOnce) {
    Play play({"r b r r y", "g o y r b", "b y r g o"});
    board::Fruit* leaving = play.At(0, 0);
    board::Fruit* stranger = play.At(4, 2);
    leaving->HitFruit(leaving, 10);
    // Another piece takes the slot before the leaving one is done.
    play.Level().setFruitLocation(0, 0, stranger);
    play.Seconds(1);
    EXPECT_EQ(play.At(0, 0), stranger);
    board::PoolManager* pool = board::PoolManager::getInstance();
    const std::size_t idle = pool->IdleFruitCount();
    pool->cacheFruit(leaving);
    EXPECT_EQ(pool->IdleFruitCount(), idle);
}

TEST(Mends, ABoardOfLanesOneCellWideIsDealtAMoveAndNoMatch) {
    // No piece may match its left or lower neighbour, so lanes one cell wide never get a move from the
    // colours alone: such a board used to reshuffle until it failed, before a single swap.
    const std::vector<std::string> lanes = {"1 1 1 1 1 1", "1 _ _ 1 _ 1", "1 _ _ 1 _ 1", "1 1 1 1 1 1"};
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        Play play(lanes, {}, seed);
        EXPECT_EQ(play.manager->GameStatus, GameStatusList::Ready);
        EXPECT_EQ(play.manager->reshufflesInARow, 0);
        EXPECT_FALSE(play.Level().getHint().empty());
        EXPECT_TRUE(play.Level().findMatches().empty());
    }
}

TEST(Mends, ASwapThatChangesNothingOnABoardWithNoMoveReshufflesIt) {
    Play play({"b g b o y", "b o r g w", "r g b o y", "b o r g w"});
    ASSERT_FALSE(play.Level().getHint().empty());
    // The one move goes without anything settling, as when a creature steps over a piece; the swipes that
    // follow keep the idle hint from coming round, so the swap itself must notice.
    play.At(0, 3)->GetObject().SetTag("red");
    ASSERT_TRUE(play.Level().getHint().empty());
    play.Swipe(0, 0, 1, 0);
    play.Seconds(2);
    EXPECT_EQ(play.manager->reshufflesInARow, 1);
}
