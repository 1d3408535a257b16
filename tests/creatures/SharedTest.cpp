#include <gtest/gtest.h>

#include <string>

#include "CreatureFixture.h"
#include "board/BoardAssets.h"
#include "board/Effects.h"
#include "board/Fruit.h"
#include "creatures/BlackGhost.h"
#include "creatures/Common.h"
#include "creatures/Motion.h"
#include "engine/Sprite.h"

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
    // A piece leaves once its own effect is over: the hits of the build have played out first.
    board.Seconds(1);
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

TEST(SheetFrame, ACreatureMadeBetweenFramesShowsOneFrameOfItsSheetAtOnce) {
    creatures_test::Board board(creatures_test::Calm());
    const board::BoardTemplates t;
    struct Case {
        std::string templateName;
        float columns;
        float rows;
    };
    const std::vector<Case> cases = {
        {t.ghost, 7, 3},      {t.blackGhost, 5, 5}, {t.spider, 6, 5},      {t.redBackSpider, 6, 5},
        {t.tarantula, 6, 10}, {t.crab, 7, 8},       {t.pufferFish, 7, 4},  {t.clam, 11, 6},
        {t.coral, 3, 1},      {t.starFish, 3, 1},   {t.goalFish[0], 5, 5}, {"effect/ghost-poof", 4, 3},
    };
    for (const Case& c : cases) {
        // As a routine or a timer makes one: no update of its own runs before the frame is drawn.
        engine::Object* made = board.manager->Spawn(c.templateName, {2, 2, 0.6f});
        ASSERT_NE(made, nullptr) << c.templateName;
        const engine::Material& m = made->Get<engine::SpriteRenderer>()->material;
        EXPECT_FLOAT_EQ(m.textureScale.x, 1 / c.columns) << c.templateName;
        EXPECT_FLOAT_EQ(m.textureScale.y, 1 / c.rows) << c.templateName;
        made->Destroy();
    }
}

TEST(SheetFrame, ABlackGhostThatLandsWithoutFlyingOnShowsItsRestingFrame) {
    creatures_test::Board board(creatures_test::Calm());
    auto* ghost = board.PlaceMover<creatures::BlackGhost>(board::BoardTemplates{}.blackGhost, "BlackGhost", 2, 2);
    ASSERT_NE(ghost, nullptr);
    const engine::Material& m = ghost->GetObject().Get<engine::SpriteRenderer>()->material;
    // Flights are started by hand until one lands with no flight after it; each landing is checked as it happens.
    int landings = 0;
    for (int attempt = 0; attempt < 40 && landings < 5; ++attempt) {
        ghost->RunAround();
        if (!ghost->IsMoving()) continue;
        ASSERT_TRUE(board.StepUntil([&] { return !ghost->IsMoving(); }, 3));
        if (ghost->IsMoving()) continue;
        ++landings;
        EXPECT_FLOAT_EQ(m.textureScale.x, 1.0f / 5);
        EXPECT_FLOAT_EQ(m.textureScale.y, 1.0f / 5);
    }
    EXPECT_GT(landings, 0);
}
