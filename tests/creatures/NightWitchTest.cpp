/*
 * Follows witches from cell to cell and checks what each cell turns into once they leave it. A
 * flight is noticed by a change of column or row, after which the old cell is read for a brick
 * code from 20 to 22 or for an ice block. The remaining tests cover the beat of the flights, the
 * hits a witch takes, and pieces that are popping or falling as she leaves.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "CreatureFixture.h"
#include "board/Fruit.h"
#include "board/Obstacles.h"
#include "creatures/Witch.h"

using creatures::Witch;
using creatures_test::Board;
using creatures_test::Calm;

namespace {

using Cell = std::pair<int, int>;

/// Lets the witch fly `flights` times and gives what each cell she left turned into: a map code, or 26 and
/// 28 for plain and angry ice.
std::multiset<int> Spoils(Board& board, Witch* witch, int flights) {
    // A multiset keeps repeated results, so its size is the number of flights that were completed.
    std::multiset<int> spoils;
    const engine::Ref<Witch> ref(witch);
    for (int i = 0; i < flights && ref.Get() != nullptr; ++i) {
        const Cell from{witch->column, witch->row};
        // The reference is tested before the pointer is read, since the witch may be gone by then.
        // Thirty seconds without a flight end the loop early, and the caller sees too few spoils.
        if (!board.StepUntil([&] { return ref.Get() == nullptr || Cell(witch->column, witch->row) != from; }, 30))
            break;
        if (ref.Get() == nullptr) break;
        board.Seconds(1);  // ice takes a moment to form
        engine::Object* block = board.BlockAt(from.first, from.second);
        board::IceCube* ice = block ? block->Get<board::IceCube>() : nullptr;
        // Ice is recognised by the block lying on the cell, not by the map code, so it is looked
        // for first.
        spoils.insert(ice ? (ice->angry ? 28 : 26) : board.CodeAt(from.first, from.second));
        // Anything but ice replaces the fruit, so none may be left in the cell.
        if (ice == nullptr) EXPECT_EQ(board.At(from.first, from.second), nullptr);
    }
    return spoils;
}

}  // namespace

TEST(Witch, APlainWitchLeavesABrickWhereTheFruitWas) {
    Board board(creatures_test::Checker());
    Witch* witch = board.Place<Witch>("Witch", 2, 2);
    ASSERT_NE(witch, nullptr);
    const std::multiset<int> spoils = Spoils(board, witch, 6);
    ASSERT_EQ(spoils.size(), 6u);
    for (int code : spoils) EXPECT_TRUE(code >= 20 && code <= 22) << code;
}

TEST(Witch, AnAngryWitchSometimesFreezesTheFruitInstead) {
    // The seed is fixed so that the random choice between brick and ice repeats from run to run;
    // fourteen flights must then show both.
    Board board(creatures_test::Checker(), {}, 11);
    Witch* witch = board.Place<Witch>("AngryWitch", 2, 2);
    ASSERT_NE(witch, nullptr);
    EXPECT_TRUE(witch->IsAngry);
    const std::multiset<int> spoils = Spoils(board, witch, 14);
    EXPECT_GT(spoils.count(26) + spoils.count(28), 0u);
    EXPECT_GT(spoils.count(20) + spoils.count(21) + spoils.count(22), 0u);
}

TEST(Witch, SparesGlassAndFliesOnHerDifficultysBeat) {
    board_test::Limits limits;
    limits.difficulty = 5;
    Board board(Calm("10/"), limits);
    Witch* witch = board.Place<Witch>("Witch", 2, 2);
    ASSERT_NE(witch, nullptr);
    // The first flight comes 8 to 13 seconds in, then one every 10 - 5 seconds.
    ASSERT_TRUE(board.StepUntil([&] { return witch->column != 2 || witch->row != 2; }, 14));
    Cell at{witch->column, witch->row};
    int flights = 0;
    // At difficulty 5 the beat is 5 s, so four beats are 4 * 60 * 5 = 1200 steps. Counting starts
    // right at the first flight, which itself is not included.
    for (int i = 0; i < 4 * 60 * 5; ++i) {
        board.Step();
        if (Cell now{witch->column, witch->row}; now != at) {
            at = now;
            ++flights;
        }
    }
    EXPECT_EQ(flights, 4);
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) {
            if (c == 2 && r == 2) continue;  // her own first cell, which her maker wrote as plain
            EXPECT_EQ(board.CodeAt(c, r), 10);
            EXPECT_NE(board.BlockAt(c, r), nullptr);
        }
    }
}

TEST(Witch, ThreeHitsRemoveHerAndFreeHerCell) {
    Board board(Calm());
    Witch* witch = board.Place<Witch>("Witch", 2, 2);
    ASSERT_NE(witch, nullptr);
    const engine::Ref<Witch> ref(witch);
    board.manager->HitGhosts(2, 2);
    board.manager->HitGhosts(2, 2);
    // Two hits leave one point of three, and she can still be read through the raw pointer; the
    // next hit destroys her.
    EXPECT_EQ(witch->health, 1);
    board.manager->HitGhosts(2, 2);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(board.Level().getGhostAtLocation(2, 2), nullptr);
}

TEST(Witch, LeavesAPoppingPieceToItsOwnRoutineAndFreezesNoFallingOne) {
    // Each kind gets a fresh board with the same seed.
    for (const char* kind : {"Witch", "AngryWitch"}) {
        SCOPED_TRACE(kind);
        Board board(creatures_test::Checker(), {}, 11);
        Witch* witch = board.Place<Witch>(kind, 2, 2);
        ASSERT_NE(witch, nullptr);
        const bool angry = witch->IsAngry;
        for (int flight = 0; flight < 10; ++flight) {
            const Cell from{witch->column, witch->row};
            board::Fruit* under = board.At(from.first, from.second);
            ASSERT_NE(under, nullptr);
            // A plain witch finds the piece under her popping; an angry one finds it still falling.
            if (!angry) under->destroyed = true;
            ASSERT_TRUE(board.StepUntil(
                [&] {
                    if (angry) {
                        const engine::Vec3 p = under->GetObject().Position();
                        // Repeated at every step, because a piece left alone would land. Half a
                        // cell above its place and not landed, it counts as falling at the moment
                        // she leaves.
                        under->GetObject().SetPosition({p.x, static_cast<float>(from.second) + 0.5f, p.z});
                        under->isLanded = false;
                    }
                    return Cell(witch->column, witch->row) != from;
                },
                30));
            if (angry) {
                // Puts the piece back into its cell before waiting the second in which ice would
                // form.
                under->GetObject().SetPosition({static_cast<float>(from.first), static_cast<float>(from.second), 1});
                board.Seconds(1);
                engine::Object* block = board.BlockAt(from.first, from.second);
                EXPECT_TRUE(block == nullptr || block->Get<board::IceCube>() == nullptr);
            } else {
                EXPECT_FALSE(under->pooled);
                // The brick is still laid although the piece was popping; only the piece itself is
                // left alone.
                EXPECT_GE(board.CodeAt(from.first, from.second), 20);
                under->destroyed = false;
            }
        }
    }
}
