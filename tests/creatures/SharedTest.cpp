#include <gtest/gtest.h>

#include <string>

#include "CreatureFixture.h"
#include "board/Effects.h"
#include "board/Fruit.h"
#include "creatures/Common.h"
#include "creatures/Motion.h"

using creatures_test::Board;
using creatures_test::Checker;

TEST(BoardChanged, ReshufflesADeadBoardAndOtherwiseTouchesNothing) {
    Board board(Checker());
    // A creature's step leaves a line of three on the board: it waits for the player's swap.
    board.At(1, 0)->GetObject().SetTag(board.At(0, 0)->Tag());
    board.At(2, 0)->GetObject().SetTag(board.At(0, 0)->Tag());
    board.manager->hintCounter = 5;
    creatures::BoardChanged(*board.manager);
    board.Step();
    EXPECT_FLOAT_EQ(board.manager->hintCounter, 5 + 1.0f / 60);
    EXPECT_EQ(board.Destroyed(), 0);
    EXPECT_EQ(board.manager->reshufflesInARow, 0);

    // A creature's step leaves no move at all: the board is reshuffled at once.
    Board dead({"r b r o y", "g o y r b", "b y w g o"});
    dead.At(2, 2)->GetObject().SetTag("white");
    ASSERT_TRUE(dead.Level().getHint().empty());
    creatures::BoardChanged(*dead.manager);
    EXPECT_EQ(dead.manager->reshufflesInARow, 1);
}

namespace {

struct Jumper : engine::Component {};

}  // namespace

TEST(JumpOnto, StrikesItsPieceUntilItGoesAndLeavesThePieceItComesBackAs) {
    Board board(Checker());
    board::Fruit* target = board.At(3, 3);
    engine::Object& o = board.World().Create("jumper");
    o.SetPosition({1, 1, 0.64f});
    Jumper& jumper = o.Add<Jumper>();
    creatures::JumpOnto(jumper, creatures::ArcJump::From(o, 3, 3), 3, 3, 100, engine::Ref<board::Fruit>(target));
    board.Step();
    EXPECT_TRUE(target->destroyed);
    // The popped piece is pooled and handed out again, whole, before the jump is over.
    const std::string tag = target->Tag();
    ASSERT_TRUE(board.StepUntil([&] { return target->pooled; }, 0.3));
    ASSERT_EQ(board::PoolManager::getInstance()->getFruit(tag), target);
    board.Seconds(0.6);
    EXPECT_FALSE(target->destroyed);
    EXPECT_EQ(o.Position().x, 3);
    EXPECT_EQ(o.Position().y, 3);
}
