/*
 * Exercises the special pieces on a small fixed board: what a juice, jug or ruby hits, in which
 * order, at what score and move cost, and which effects it shows. Each test builds a Play, turns
 * placed pieces into specials with Paint, sets them off by a direct HitFruit or a Swipe, then lets
 * time run. HitsDuring returns the struck cells as a drawing, compared with the expected one. The
 * juice's direction is shared static state that changes from blast to blast, so the order of
 * blasts matters.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "board/Effects.h"
#include "engine/Sprite.h"

using board_test::Play;
namespace power = board::power;

namespace {

// No run anywhere, and one move (the top row's first r steps right); each test paints the specials it needs.
std::vector<std::string> Quiet5() {
    // Drawn top row first, while cells are addressed as (column, row) with row 0 at the bottom:
    // cell (1, 2) is the y of the third string, cell (0, 0) the y of the last.
    return {
        "r b r r y", "g o y r b", "b y r g o", "o r b y g", "y g o b r",
    };
}

// Changes a piece already on the board, so the cell must hold one: At's result is used unchecked.
// The colour is the object's tag, which is what a ruby's sweep and FindAllWithTag go by.
void Paint(Play& play, int column, int row, const char* colour, int powerUp) {
    board::Fruit* piece = play.At(column, row);
    piece->GetObject().SetTag(colour);
    piece->_powerUp = powerUp;
}

}  // namespace

TEST(Juice, TheFirstBlastsItsColumnTheNextItsRow) {
    Play play(Quiet5());
    Paint(play, 1, 2, "red", power::Juice);
    // Passing the piece as its own hitter stands for a match; the jug tests rely on the difference
    // from a hit by another piece.
    play.At(1, 2)->HitFruit(play.At(1, 2), 10);
    EXPECT_EQ(play.HitsDuring(0.6), (std::vector<std::string>{
                                        ".x...",
                                        ".x...",
                                        ".x...",
                                        ".x...",
                                        ".x...",
                                    }));
    // Juice 10, then four pieces at 10 + 20.
    EXPECT_EQ(play.Level().getScore(), 130);
    // The board has to come to rest first, since a refill or chance match still running would mark
    // cells outside the second juice's row.
    ASSERT_TRUE(play.Settle());
    play.Seconds(1);
    ASSERT_TRUE(play.Settle());
    board::Fruit* second = play.At(3, 4);
    second->_powerUp = power::Juice;
    second->HitFruit(second, 10);
    const auto hits = play.HitsDuring(0.6);
    // The first string is the top row, row 4, where the second juice stands.
    EXPECT_EQ(hits.front(), "xxxxx");
    for (std::size_t r = 1; r < hits.size(); ++r) EXPECT_EQ(hits[r].find('x'), std::string::npos) << hits[r];
}

TEST(Jug, MatchedAloneItClearsTheBlockAroundIt) {
    Play play(Quiet5());
    Paint(play, 2, 2, "red", power::Jug);
    play.At(2, 2)->HitFruit(play.At(2, 2), 10);
    EXPECT_EQ(play.HitsDuring(0.3), (std::vector<std::string>{
                                        ".....",
                                        ".xxx.",
                                        ".xxx.",
                                        ".xxx.",
                                        ".....",
                                    }));
    // The jug's own 10, then its eight neighbours at 40 each: 330.
    EXPECT_EQ(play.Level().getScore(), 10 + 8 * 40);
}

TEST(Jug, HitByAnotherPieceItGrowsAndShrinksFirst) {
    Play play(Quiet5());
    Paint(play, 2, 2, "red", power::Jug);
    // The hitter is now a different piece, which is what brings on the pulse.
    play.At(2, 2)->HitFruit(play.At(0, 0), 10);
    // Sixteen frames of pulse before the blast.
    EXPECT_EQ(play.HitsDuring(15.0 / 60)[1], ".....");
    // Index 1 is row 3, the upper edge of the block. Fifteen frames stop one short of the blast;
    // these next twelve take it in.
    EXPECT_EQ(play.HitsDuring(0.2)[1], ".xxx.");
}

TEST(Ruby, SwappedWithAPlainPieceItTakesEveryPieceOfThatColour) {
    Play play(Quiet5());
    Paint(play, 2, 2, "ruby", power::Ruby);
    // The ruby goes left onto a yellow.
    play.Swipe(2, 2, -1, 0);
    const auto hits = play.HitsDuring(1.0);
    // Six cells: the board's five yellows and the ruby. After the swap the ruby stands at (1, 2)
    // and its yellow partner at (2, 2), hence the pair in the middle row.
    EXPECT_EQ(hits, (std::vector<std::string>{
                        "....x",
                        "..x..",
                        ".xx..",
                        "...x.",
                        "x....",
                    }));
    EXPECT_EQ(play.Level().getMoves(), 19);
}

TEST(Ruby, SwappedWithARubyItClearsTheWholeBoard) {
    Play play(Quiet5());
    // The partner in the top row, so that no piece falls into its cell, which the sweep passes over.
    Paint(play, 3, 3, "ruby", power::Ruby);
    Paint(play, 3, 4, "ruby", power::Ruby);
    play.Swipe(3, 3, 0, 1);
    const auto hits = play.HitsDuring(2.0);
    EXPECT_EQ(hits, std::vector<std::string>(5, "xxxxx"));
}

TEST(Ruby, SwappedWithAJuiceItTurnsThatColourIntoJuicesWhileNothingFalls) {
    Play play(Quiet5());
    Paint(play, 2, 2, "ruby", power::Ruby);
    Paint(play, 3, 2, "green", power::Juice);
    play.Swipe(2, 2, 1, 0);
    ASSERT_TRUE(play.StepUntil([&] { return !play.manager->GravityActive; }, 1));
    int juices = 0;
    // Quiet5 has four greens, the painted juice among them, so four means the whole colour has
    // turned. The count restarts on each step because the condition runs repeatedly.
    ASSERT_TRUE(play.StepUntil(
        [&] {
            juices = 0;
            for (engine::Object* o : play.World().FindAllWithTag("green")) {
                if (auto* f = o->Get<board::Fruit>(); f && f->powerUp() == power::Juice) ++juices;
            }
            return juices >= 4;
        },
        2));
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->GravityActive; }, 5));
}

TEST(Jug, TwoJugsSwappedDetonateForFree) {
    Play play(Quiet5());
    Paint(play, 1, 2, "red", power::Jug);
    Paint(play, 2, 2, "blue", power::Jug);
    play.Swipe(1, 2, 1, 0);
    const auto hits = play.HitsDuring(0.5);
    // Two three-by-three blocks, centred on columns 1 and 2, overlap into columns 0 to 3 of rows 1
    // to 3.
    EXPECT_EQ(hits, (std::vector<std::string>{
                        ".....",
                        "xxxx.",
                        "xxxx.",
                        "xxxx.",
                        ".....",
                    }));
    EXPECT_EQ(play.Level().getMoves(), 20);
}

TEST(Ruby, WithNoColourLeftToChooseItJustPops) {
    // Every piece is a ruby, so no ordinary colour is there to pick and only the struck one goes.
    Play play({"R R", "R R"});
    play.At(0, 0)->HitFruit(play.At(0, 0), 10);
    EXPECT_EQ(play.HitsDuring(1.0), (std::vector<std::string>{"..", "x."}));
}

namespace {

// The juice beams playing now.
std::vector<board::UVAnimation*> Beams(Play& play) {
    std::vector<board::UVAnimation*> beams;
    play.World().ForEachComponent([&beams](engine::Component& c) {
        auto* a = dynamic_cast<board::UVAnimation*>(&c);
        // Beams standing by remain in the scene, inactive or paused, so both states are filtered
        // out.
        if (a && a->effectType == "glass-exp" && a->GetObject().ActiveInHierarchy() && !a->Paused) beams.push_back(a);
    });
    return beams;
}

}  // namespace

TEST(Juice, OnTheBoardsEdgeItShowsOnlyTheBeamThatHasCellsToCross) {
    Play play(Quiet5());
    board::Fruit::VerticalHitDirect() = false;  // this one blasts its column
    Paint(play, 2, 0, "red", power::Juice);
    play.At(2, 0)->HitFruit(play.At(2, 0), 10);
    const auto beams = Beams(play);
    ASSERT_EQ(beams.size(), 1u);
    // A piece's x is its column, so this is the beam along column 2; below row 0 there is nothing
    // to cross.
    EXPECT_FLOAT_EQ(beams.front()->GetObject().Position().x, 2);
    play.Step();
    EXPECT_EQ(Beams(play).size(), 1u);
    // The beam it had no use for stands by: the next juice on the edge grows no more.
    ASSERT_TRUE(play.Settle());
    play.Seconds(1);
    // Set again because the first juice's blast turned the direction.
    board::Fruit::VerticalHitDirect() = false;
    Paint(play, 3, 0, "red", power::Juice);
    int made = 0;
    // Unlike Beams, this counts idle beams too, so a reused one leaves the total unchanged while a
    // new one raises it.
    play.World().ForEachComponent([&made](engine::Component& c) {
        if (auto* a = dynamic_cast<board::UVAnimation*>(&c); a && a->effectType == "glass-exp") ++made;
    });
    play.At(3, 0)->HitFruit(play.At(3, 0), 10);
    int after = 0;
    play.World().ForEachComponent([&after](engine::Component& c) {
        if (auto* a = dynamic_cast<board::UVAnimation*>(&c); a && a->effectType == "glass-exp") ++after;
    });
    EXPECT_EQ(after, made);
}

TEST(Ruby, EachBeamTakesTheColourOfThePieceItStrikes) {
    Play play(Quiet5());
    Paint(play, 2, 2, "ruby", power::Ruby);
    play.Swipe(2, 2, -1, 0);
    std::vector<engine::Object*> beams;
    ASSERT_TRUE(play.StepUntil(
        [&] {
            // Emptied on each step so that the list holds just the beams of the frame in which the
            // wait ends.
            beams.clear();
            play.World().ForEachComponent([&beams](engine::Component& c) {
                if (dynamic_cast<board::FruitTagMaterial*>(&c) && c.GetObject().Name() == "effect/ruby-beam") {
                    beams.push_back(&c.GetObject());
                }
            });
            return !beams.empty();
        },
        1));
    for (engine::Object* beam : beams) {
        // The ruby was swapped with a yellow, so each beam strikes a yellow piece; the tag also
        // picks the picture checked next.
        EXPECT_EQ(beam->Tag(), "yellow");
        EXPECT_EQ(beam->Get<engine::SpriteRenderer>()->material.picture, "effects/ruby-beam-yellow");
    }
}

TEST(Effects, APiecePlacedByTheBuildShowsAHitAndTheRubysSweepLightning) {
    Play play(Quiet5());
    EXPECT_NE(play.World().FindByName("effect/hit"), nullptr);
    Paint(play, 3, 3, "ruby", power::Ruby);
    Paint(play, 3, 4, "ruby", power::Ruby);
    play.Swipe(3, 3, 0, 1);
    EXPECT_TRUE(play.StepUntil([&] { return play.World().FindByName("effect/lightning") != nullptr; }, 1));
}

TEST(Effects, APiecePooledWhileItsHitPlaysLeavesTheHitBehind) {
    Play play(Quiet5());
    engine::Object* hit = play.World().FindByName("effect/hit");
    ASSERT_NE(hit, nullptr);
    auto* piece = hit->Parent() ? hit->Parent()->Get<board::Fruit>() : nullptr;
    ASSERT_NE(piece, nullptr);
    // A raw pointer would dangle once the hit is destroyed; the Ref reads null instead.
    const engine::Ref<engine::Object> ref(hit);
    // As a fan's freeze or a creature's cover pools a piece, without waiting for its effect.
    board::PoolManager::getInstance()->cacheFruit(piece);
    play.Step();
    EXPECT_EQ(ref.Get(), nullptr);
}
