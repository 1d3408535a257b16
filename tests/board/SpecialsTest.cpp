#include <gtest/gtest.h>

#include "PlayFixture.h"

using board_test::Play;
namespace power = board::power;

namespace {

// No run anywhere, and one move (the top row's first r steps right); each test paints the specials it needs.
std::vector<std::string> Quiet5() {
    return {
        "r b r r y", "g o y r b", "b y r g o", "o r b y g", "y g o b r",
    };
}

void Paint(Play& play, int column, int row, const char* colour, int powerUp) {
    board::Fruit* piece = play.At(column, row);
    piece->GetObject().SetTag(colour);
    piece->_powerUp = powerUp;
}

}  // namespace

TEST(Juice, TheFirstBlastsItsColumnTheNextItsRow) {
    Play play(Quiet5());
    Paint(play, 1, 2, "red", power::Juice);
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
    ASSERT_TRUE(play.Settle());
    play.Seconds(1);
    ASSERT_TRUE(play.Settle());
    board::Fruit* second = play.At(3, 4);
    second->_powerUp = power::Juice;
    second->HitFruit(second, 10);
    const auto hits = play.HitsDuring(0.6);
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
    EXPECT_EQ(play.Level().getScore(), 10 + 8 * 40);
}

TEST(Jug, HitByAnotherPieceItGrowsAndShrinksFirst) {
    Play play(Quiet5());
    Paint(play, 2, 2, "red", power::Jug);
    play.At(2, 2)->HitFruit(play.At(0, 0), 10);
    // Sixteen frames of pulse before the blast.
    EXPECT_EQ(play.HitsDuring(15.0 / 60)[1], ".....");
    EXPECT_EQ(play.HitsDuring(0.2)[1], ".xxx.");
}

TEST(Ruby, SwappedWithAPlainPieceItTakesEveryPieceOfThatColour) {
    Play play(Quiet5());
    Paint(play, 2, 2, "ruby", power::Ruby);
    // The ruby goes left onto a yellow.
    play.Swipe(2, 2, -1, 0);
    const auto hits = play.HitsDuring(1.0);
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
    Play play({"R R", "R R"});
    play.At(0, 0)->HitFruit(play.At(0, 0), 10);
    EXPECT_EQ(play.HitsDuring(1.0), (std::vector<std::string>{"..", "x."}));
}
