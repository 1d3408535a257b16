#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayFixture.h"
#include "board/BoardFrame.h"
#include "board/Effects.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "meta/SoundManager.h"

using board::GameStatusList;
using board_test::Limits;
using board_test::Play;
namespace power = board::power;

namespace {

// Bringing the r of (2,1) down makes r r r in the bottom row; no run stands before.
const std::vector<std::string> kThree = {
    "b o y w",
    "y w b o",
    "o b r y",
    "r r g b",
};

}  // namespace

TEST(Swap, AMatchingSwapCostsAMoveAndScoresTenAPiece) {
    Play play(kThree);
    play.Swipe(2, 1, 0, -1);
    ASSERT_TRUE(play.Settle());
    EXPECT_EQ(play.Level().getMoves(), 19);
    EXPECT_GE(play.Level().getScore(), 30);
    EXPECT_EQ(play.Level().getComboHits() >= 1, true);
}

TEST(Swap, ASwapWithoutMatchGlidesBackForFree) {
    Play play(kThree);
    board::Fruit* left = play.At(0, 3);
    board::Fruit* right = play.At(1, 3);
    play.Swipe(0, 3, 1, 0);
    ASSERT_TRUE(play.Settle());
    EXPECT_EQ(play.Level().getMoves(), 20);
    EXPECT_EQ(play.At(0, 3), left);
    EXPECT_EQ(play.At(1, 3), right);
    EXPECT_EQ(left->GetObject().Position().x, 0);
}

TEST(Swap, OnlyAStraightDragOfThreePixelsSwaps) {
    Play play(kThree);
    const engine::Vec2 at = play.ScreenOf(2, 1);
    play.Press(at);
    play.Drag({at.x, at.y + 2});      // 2 pixels: too little
    play.Drag({at.x + 3, at.y + 5});  // as far along x as along y: no direction
    EXPECT_FALSE(play.manager->isSwapping);
    play.Drag({at.x + 3, at.y + 8});  // 3 pixels down
    EXPECT_TRUE(play.manager->isSwapping);
    play.Release({at.x + 3, at.y + 8});
    ASSERT_TRUE(play.Settle());
    EXPECT_EQ(play.Level().getMoves(), 19);
}

TEST(Swap, AReleaseCountsTheMovementOfItsOwnFrame) {
    Play play(kThree);
    const engine::Vec2 at = play.ScreenOf(2, 1);
    play.Press(at);
    play.Release({at.x, at.y + 8});  // lifted 8 pixels lower, with no move reported before
    ASSERT_TRUE(play.Settle());
    EXPECT_EQ(play.Level().getMoves(), 19);
    EXPECT_EQ(play.manager->selectedFruit.Get(), nullptr);
}

TEST(Swap, TowardsAHoleOrTheEdgeNothingHappensAndTheSelectionStays) {
    Play play({"r g _", "g r g"});
    const engine::Vec2 at = play.ScreenOf(1, 1);
    play.Press(at);
    play.Drag({at.x + 40, at.y});       // towards the hole
    play.Drag({at.x + 40, at.y - 40});  // up, off the board
    EXPECT_FALSE(play.manager->isSwapping);
    EXPECT_EQ(play.manager->selectedFruit.Get(), play.At(1, 1));
}

struct SpecialRow {
    const char* name;
    std::vector<std::string> board;
    int column, row, dc, dr;  // the swipe
    int specialColumn, specialRow;
    int power;
};

class MadeSpecials : public testing::TestWithParam<SpecialRow> {};

TEST_P(MadeSpecials, AppearOnTheirCell) {
    const SpecialRow& p = GetParam();
    Play play(p.board);
    play.Swipe(p.column, p.row, p.dc, p.dr);
    ASSERT_TRUE(play.StepUntil([&] { return !play.manager->isSwapping; }, 3));
    play.Seconds(0.7);
    board::Fruit* special = play.At(p.specialColumn, p.specialRow);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->powerUp(), p.power);
}

INSTANTIATE_TEST_SUITE_P(Board, MadeSpecials,
                         testing::Values(
                             // Five in a row: a ruby on the third piece from the right.
                             SpecialRow{
                                 "Ruby", {"b o y w b", "y w r o y", "r r g r r"}, 2, 1, 0, -1, 2, 0, power::Ruby},
                             // A lone row of four: a juice on the second from the right.
                             SpecialRow{"Juice", {"b o y w", "y w r o", "r r g r"}, 2, 1, 0, -1, 2, 0, power::Juice},
                             // A row of three crossed by a column of three: a jug on the best run's second piece.
                             SpecialRow{"Jug", {"b y r o", "y b r w", "r r g r"}, 3, 0, -1, 0, 1, 0, power::Jug}),
                         [](const testing::TestParamInfo<SpecialRow>& info) { return info.param.name; });

struct FiveRow {
    const char* name;
    std::vector<std::string> board;
};

class FiveWithACrossing : public testing::TestWithParam<FiveRow> {};

// A five crossed by a run of three makes its ruby on the five's third piece; the crossing's own visit leaves that
// piece alone, wherever the two runs meet.
TEST_P(FiveWithACrossing, KeepsItsRuby) {
    Play play(GetParam().board);
    play.Seconds(2);
    int rubies = 0;
    for (int c = 0; c < play.columns; ++c) {
        for (int r = 0; r < play.rows; ++r) {
            if (board::Fruit* f = play.At(c, r); f && !f->destroyed && f->powerUp() == power::Ruby) ++rubies;
        }
    }
    EXPECT_EQ(rubies, 1);
}

INSTANTIATE_TEST_SUITE_P(Board, FiveWithACrossing,
                         testing::Values(
                             // The column hangs from the five's middle piece.
                             FiveRow{"T", {"b o g w b", "r r r r r", "y w r o y", "o b r y w"}},
                             // The column passes through the middle piece.
                             FiveRow{"Plus", {"b o g w b", "y w r o y", "r r r r r", "o b r y w", "w y b g o"}},
                             // The column hangs from the five's end.
                             FiveRow{"L", {"b o g w b", "r r r r r", "r w b o y", "r b y g w"}}),
                         [](const testing::TestParamInfo<FiveRow>& info) { return info.param.name; });

TEST(MadeSpecials, NoneWhenTheSpecialsCellHoldsABomb) {
    // The bomb is the red swapped in, which would have become the juice.
    Play play({"b o y w", "y w 27/r o", "r r g r"});
    play.Swipe(2, 1, 0, -1);
    ASSERT_TRUE(play.StepUntil([&] { return !play.manager->isSwapping; }, 3));
    play.Seconds(0.7);
    for (int c = 0; c < 4; ++c) {
        board::Fruit* piece = play.At(c, 0);
        if (piece) EXPECT_EQ(piece->powerUp(), power::Plain) << c;
    }
}

TEST(Score, HitsAreCappedAtAHundred) {
    Play play(kThree);
    play.manager->addScore(250, 0, 0);
    EXPECT_EQ(play.Level().getScore(), 100);
}

TEST(Score, AHitWorthNothingFloatsNoPoints) {
    Play play(kThree);
    play.Seconds(1);  // the texts of the build's own matches, if any, are gone
    const auto floating = [&play] {
        int n = 0;
        play.World().ForEachComponent([&n](engine::Component& c) {
            if (dynamic_cast<board::ScoreText*>(&c) && c.GetObject().ActiveInHierarchy()) ++n;
        });
        return n;
    };
    const int before = floating();
    play.manager->addScore(0, 1, 1);
    EXPECT_EQ(floating(), before);
    play.manager->addScore(10, 1, 1);
    EXPECT_EQ(floating(), before + 1);
}

TEST(Refill, ANewPieceSlidesInFromTheFramesEdgeAndNotOutOfTheSky) {
    Play play(kThree);
    board::Fruit* top = play.At(1, 3);
    top->ClearOwnSlot();
    top->GetObject().Destroy();
    play.manager->dropFruit(1);
    board::Fruit* fresh = play.At(1, 3);
    ASSERT_NE(fresh, nullptr);
    ASSERT_GT(fresh->GetObject().Position().y, 3.5f);  // a cell above the top row, on its way in
    // Drawn as the refill left it, in the middle of a frame: a piece just made has not started yet.
    engine::DrawList picture;
    play.game.engine->Draw(picture);
    const float edge = play.ScreenOf(1, 3.5f + board::FrameThickness(4)).y;
    // The pieces of the column: as wide as a piece is drawn, and centred on it.
    const float x = play.ScreenOf(1, 0).x;
    const float width =
        fresh->Renderer()->size.x * fresh->GetObject().Scale().x * engine::Camera::Main()->PixelsPerUnit();
    int pieces = 0;
    for (const engine::DrawCommand& c : picture.commands) {
        if (c.kind != engine::DrawCommand::Kind::Sprite || std::abs(c.sprite.center.x - x) > 1 ||
            std::abs(c.sprite.size.x - width) > 1) {
            continue;
        }
        ++pieces;
        EXPECT_GE(c.sprite.center.y - c.sprite.size.y / 2, edge - 0.01f) << "a sprite reaches above the frame";
    }
    EXPECT_GT(pieces, 0);
}

TEST(Refill, EveryNthDroppedPieceIsABomb) {
    Limits limits;
    limits.bombs = 5;
    Play play({"r g b", "g b r"}, limits);
    int bombs = 0;
    for (int n = 0; n < 10; ++n) {
        board::Fruit* piece = play.At(0, 1);
        ASSERT_NE(piece, nullptr);
        piece->ClearOwnSlot();
        piece->GetObject().Destroy();
        play.manager->dropFruit(0);
        if (play.At(0, 1) && play.At(0, 1)->isBomb()) ++bombs;
    }
    EXPECT_EQ(bombs, 2);
    EXPECT_EQ(play.manager->dropFruitCounter, 10);
}

TEST(Hint, AnIdleBoardPulsesThreePiecesOfAFourPieceHint) {
    Play play(kThree);
    ASSERT_TRUE(play.Settle());
    play.Seconds(8.2);
    int pulsing = 0;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) pulsing += play.At(c, r)->hintActive ? 1 : 0;
    }
    EXPECT_EQ(pulsing, 3);
}

TEST(Swap, ASwapStillGlidingWhenTheLevelEndsLeavesTheClearedBoardAlone) {
    Play play(kThree);
    // The sound service, with its no-match sound.
    engine::Object& sound = play.World().Create("sound");
    for (int i = 0; i < 5; ++i) sound.Add<engine::AudioSource>();
    const engine::ClipId noMatch = play.game.engine->GetAssets().FindClip("pop")->id;
    sound.Add<meta::SoundManager>().NoMatchSound = noMatch;
    board::Fruit* left = play.At(0, 3);
    board::Fruit* right = play.At(1, 3);
    play.Swipe(0, 3, 1, 0);
    ASSERT_TRUE(play.manager->isSwapping);
    play.manager->GameOver();
    ASSERT_TRUE(left->pooled && right->pooled);
    ASSERT_TRUE(play.StepUntil([&] { return !play.manager->isSwapping; }, 2));
    play.Seconds(0.5);
    EXPECT_EQ(std::count(play.game.audio.played.begin(), play.game.audio.played.end(), noMatch), 0);
    EXPECT_FALSE(left->SwapMode || right->SwapMode);
    // Handed out again, the two pieces are nobody's but their new cells'.
    EXPECT_EQ(board::PoolManager::getInstance()->getFruit(left->Tag()), left);
}
