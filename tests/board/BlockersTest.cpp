/*
 * Drives obstacles on small boards written as text, hitting cells directly or letting game time
 * run, then reads back the cell's code, its block and the game status. Each test builds its own
 * Play, so nothing carries over between them. A cell's number code and the block standing on it
 * are separate state, and several tests check both. The timed tests bracket a moment: nothing has
 * happened shortly before it, and the change has come shortly after.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "board/Effects.h"
#include "board/HitRule.h"
#include "board/Obstacles.h"
#include "board/Puzzle.h"

using board::GameStatusList;
using board_test::Limits;
using board_test::Play;

namespace {

// Room to play around a blocker in the middle, with a move left for the hint.
std::vector<std::string> Around(const char* middle) {
    // Rows go top first, so the third token of the third row is column 2, row 2, the cell the
    // tests address as (2, 2).
    return {
        "r b r r y", "g o y r b", std::string("b y ") + middle + " g o", "o r b y g", "y g o b r",
    };
}

// Counts whatever carries the tag, so an ice block laid out on the board is in the number from the
// start, while a fan is not.
int Cubes(Play& play) {
    return play.World().CountWithTag("ice");
}

}  // namespace

TEST(Glass, ChainedGlassTakesThreeHitsStepByStep) {
    Play play(Around("12/r"));
    EXPECT_TRUE(play.At(2, 2)->isLocked());
    std::vector<int> codes;
    for (int i = 0; i < 3; ++i) {
        play.manager->HitBlock(nullptr, 2, 2, false);
        codes.push_back(play.CodeAt(2, 2));
    }
    // Two hits step the code down, 12 to 11 to 10, and the third leaves plain 1 with no block on
    // the cell.
    EXPECT_EQ(codes, (std::vector<int>{11, 10, 1}));
    EXPECT_EQ(play.BlockAt(2, 2), nullptr);
}

TEST(Glass, KeepsItsBreakEffectsThroughAReshuffle) {
    Play play(Around("12/r"));
    const auto playing = [&play] {
        int n = 0;
        play.World().ForEachComponent([&n](engine::Component& c) {
            if (auto* a = dynamic_cast<board::UVAnimation*>(&c); a && !a->Paused && c.GetObject().ActiveInHierarchy())
                ++n;
        });
        return n;
    };
    // The reshuffle clears the pieces' effects, not the glass's own.
    play.manager->RemoveItems(true);
    // Counted after the reshuffle, since clearing the pieces' effects would lower the number; the
    // hit must then start exactly one more animation.
    const int before = playing();
    play.manager->HitBlock(nullptr, 2, 2, false);
    EXPECT_EQ(playing(), before + 1);
}

TEST(Brick, AFruitBoxYieldsOnlyToItsOwnColour) {
    Play play(Around("25"));
    board::Brick* box = play.BlockAt(2, 2)->Get<board::Brick>();
    ASSERT_NE(box, nullptr);
    board::Fruit* other = nullptr;
    board::Fruit* same = nullptr;
    for (board::Fruit* f : play.Level().GetAllFruits()) {
        if (f->Tag() == box->color) same = f;
        if (f->Tag() != box->color) other = f;
    }
    // Another colour has to be on the board, but the box's own may be missing. So the refusal is
    // checked first, and only the second half is skipped.
    ASSERT_NE(other, nullptr);
    play.manager->HitBlock(other, 2, 2, false);
    EXPECT_NE(play.BlockAt(2, 2), nullptr);
    if (same == nullptr) GTEST_SKIP() << "no piece of the box's colour on this board";
    play.manager->HitBlock(same, 2, 2, false);
    EXPECT_EQ(play.BlockAt(2, 2), nullptr);
    EXPECT_EQ(play.CodeAt(2, 2), 1);
}

TEST(Brick, ALockedWallHitOnceLooksChainedAndKeepsItsCode) {
    Play play(Around("23"));
    play.manager->HitBlock(nullptr, 2, 2, false);
    board::Brick* wall = play.BlockAt(2, 2)->Get<board::Brick>();
    EXPECT_EQ(wall->health, 3);
    EXPECT_EQ(play.CodeAt(2, 2), 23);
    EXPECT_EQ(wall->GetObject().Get<engine::SpriteRenderer>()->material.picture, "blockers/wall-chained");
    // Three more hits, four in all, clear the wall; until then only its health and picture tell
    // the steps apart.
    for (int i = 0; i < 3; ++i) play.manager->HitBlock(nullptr, 2, 2, false);
    EXPECT_EQ(play.CodeAt(2, 2), 1);
}

TEST(Ice, PlainIceFreezesOneNeighbourAndAllCubesShareTheWait) {
    Play play(Around("26"));
    play.Seconds(10.5);
    EXPECT_EQ(Cubes(play), 1);
    // The second cube appears between 10.5 and 12 seconds. At 21 seconds it is at most 10.5
    // seconds old, and there is still no third.
    play.Seconds(1.5);
    EXPECT_EQ(Cubes(play), 2);
    // The new cube waits its own time, and the shared wait holds the first one back meanwhile.
    play.Seconds(9);
    EXPECT_EQ(Cubes(play), 2);
}

TEST(Ice, AngryIceFreezesEverySuitableNeighbourAtOnceIntoPlainCode) {
    Play play(Around("28"));
    play.Seconds(12.8);
    // The block itself and its four side neighbours, all frozen together.
    EXPECT_EQ(Cubes(play), 5);
    EXPECT_EQ(play.CodeAt(2, 1), 26);
    EXPECT_EQ(play.CodeAt(1, 2), 26);
    // The neighbour's cell code is the plain 26, yet the cube on it is angry: the code alone
    // doesn't tell which kind stands there.
    EXPECT_TRUE(play.BlockAt(2, 3)->Get<board::IceCube>()->angry);
}

TEST(AngryStone, HealsAStepAfterBeingLeftAlone) {
    Play play(Around("54"));
    board::AngryBlock* stone = play.BlockAt(2, 2)->Get<board::AngryBlock>();
    play.manager->HitBlock(nullptr, 2, 2, false);
    play.manager->HitBlock(nullptr, 2, 2, false);
    EXPECT_EQ(stone->health, 1);
    play.Seconds(6.5);
    EXPECT_EQ(stone->health, 1);
    ASSERT_TRUE(play.StepUntil([&] { return stone->health == 2; }, 3));
    // Healed to 2, the stone takes two hits again; without the healing the first would have
    // removed it.
    play.manager->HitBlock(nullptr, 2, 2, false);
    play.manager->HitBlock(nullptr, 2, 2, false);
    EXPECT_EQ(play.BlockAt(2, 2), nullptr);
    EXPECT_EQ(play.CodeAt(2, 2), 1);
}

TEST(Bomb, GoesOffAfterItsPhasesAndFailsTheLevelButWaitsWhilePaused) {
    Limits limits;
    limits.bombPhase = 2;
    Play play(Around("27/r"), limits);
    play.World().RegisterTemplate(play.manager->dialogs.pause, [](engine::Object&) {});
    play.manager->PauseGame(true);
    // Longer than the bomb's whole wait, which ends between 7.5 and 8.5 seconds of play, so a
    // clock running through the pause would show as a failed level.
    play.Seconds(10);
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Paused);
    play.manager->PauseGame(false);
    play.Seconds(7.5);
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Ready);
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->GameStatus == GameStatusList::Failed; }, 1));
    EXPECT_FALSE(play.manager->LevelEnded());  // the blast runs before the level is over
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->LevelEnded(); }, 4));
}

TEST(Bomb, HitJustBeforeItGoesOffLeavesWithItsPiece) {
    Limits limits;
    limits.bombPhase = 2;
    Play play(Around("27/r"), limits);
    board::Fruit* piece = play.At(2, 2);
    ASSERT_TRUE(piece->isBomb());
    // A Ref reads as null once its component is gone, so it can still be asked after the piece has
    // been destroyed, where a plain pointer would dangle.
    const engine::Ref<board::Bomb> bomb(piece->GetObject().Get<board::Bomb>());
    play.Seconds(7.95);
    piece->HitFruit(nullptr, 10);
    // Runs on to 10.95 seconds, well past the moment the bomb would have gone off.
    play.Seconds(3);
    EXPECT_EQ(bomb.Get(), nullptr);
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Ready);
    EXPECT_FALSE(play.manager->LevelEnded());
}

TEST(Ice, APieceFrozenWhileItFallsLeavesItsCubeOnItsCell) {
    Play play(Around("r"));
    board::Fruit* piece = play.At(2, 2);
    // Caught by a spoiling creature on its way down, a cell above its own.
    piece->GetObject().SetPosition({2, 3, piece->GetObject().Position().z});
    piece->Freeze(false);
    // The cube comes some time after Freeze, not necessarily within the call, so the test steps
    // until it is there.
    ASSERT_TRUE(play.StepUntil([&] { return Cubes(play) == 1; }, 2));
    const engine::Vec3 at = play.World().FindWithTag("ice")->Position();
    EXPECT_EQ(at.x, 2);
    EXPECT_EQ(at.y, 2);
}

TEST(Fan, AFanFreezesANeighbourOnItsTimerAndAnAngryOneMakesAngryIce) {
    for (const char* code : {"41", "43"}) {
        Play play(Around(code));
        play.Seconds(8.5);
        EXPECT_EQ(Cubes(play), 0) << code;
        play.Seconds(1.9);
        ASSERT_EQ(Cubes(play), 1) << code;
        const bool angry = std::string(code) == "43";
        EXPECT_EQ(play.World().FindWithTag("ice")->Get<board::IceCube>()->angry, angry);
    }
}

TEST(FanSwitch, FansRunWhileAnySwitchIsOn) {
    Play play({"r b r r y", "g o y r b", "b 42 41 42 o", "o r b y g", "y g o b r"});
    board::Fan* fan = play.BlockAt(2, 2)->Get<board::Fan>();
    // A hit flips a switch. Both start on, so the fan stops only when the second goes off, and
    // hitting the first again restarts it.
    play.manager->HitBlock(nullptr, 1, 2, false);
    EXPECT_TRUE(fan->Active);
    play.manager->HitBlock(nullptr, 3, 2, false);
    EXPECT_FALSE(fan->Active);
    play.manager->HitBlock(nullptr, 1, 2, false);
    EXPECT_TRUE(fan->Active);
}

TEST(Puzzle, EachHitTurnsAQuarterAndAllUprightSolvesIt) {
    Limits limits;
    limits.puzzle = 0;
    Play play({"r b r r y", "g o 30 31 b", "o r b y g", "y g o b r"}, limits);
    EXPECT_FALSE(play.Level().GetPuzzleResolved());
    for (int c : {2, 3}) {
        board::Puzzle* piece = play.BlockAt(c, 2)->Get<board::Puzzle>();
        while (!piece->isItemFixed()) {
            const int before = piece->rotationZ;
            play.manager->HitBlock(nullptr, c, 2, false);
            // Gives the turn time to finish before the angle is read. The remainder covers the
            // last quarter, where 270 goes to 0.
            play.Seconds(0.4);
            EXPECT_EQ(piece->rotationZ, (before + 90) % 360);
        }
    }
    EXPECT_TRUE(play.Level().GetPuzzleResolved());
    // Solved: further hits turn nothing.
    board::Puzzle* piece = play.BlockAt(2, 2)->Get<board::Puzzle>();
    play.manager->HitBlock(nullptr, 2, 2, false);
    play.Seconds(0.4);
    EXPECT_EQ(piece->rotationZ, 0);
}

namespace {

// Stands in for a real obstacle and only counts the hits that reach it.
struct CountingRule : board::HitRule {
    int hits = 0;
    void OnBlockHit(board::GameManager&, board::Fruit*) override { ++hits; }
};

}  // namespace

TEST(HitBlock, OnlyMarkedNeighboursOfADestroyedPieceAreHit) {
    Play play(Around("r"));
    for (bool marked : {true, false}) {
        engine::Object& o = play.World().Create("stand-in");
        o.SetTag("brick");
        o.Add<CountingRule>();
        // Both objects have the same tag and rule and flank the piece at (2, 2), so BrickHelper is
        // the one difference that can decide who is hit.
        if (marked) o.Add<board::BrickHelper>();
        play.Level().setGameObjectLocation(marked ? 1 : 3, 2, &o);
    }
    play.manager->onFruitHit(play.At(2, 2), 2, 2);
    EXPECT_EQ(play.BlockAt(1, 2)->Get<CountingRule>()->hits, 1);
    EXPECT_EQ(play.BlockAt(3, 2)->Get<CountingRule>()->hits, 0);
}
