/*
 * Checks how board::Level finds runs of equal pieces and how it proposes a move. Each test draws
 * small boards and reads the search results without stepping a game. Order matters in most of the
 * comparisons, because the run or move found first wins a tie or becomes the hint. Row 0 is the
 * bottom line of a drawing.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

using board::MatchRun;
using board_test::Board;

namespace {

// Cells must be listed in the order the search visits them, since runs are compared element by
// element.
MatchRun RunOf(std::initializer_list<std::pair<int, int>> cells, const std::string& tag = "red") {
    MatchRun run;
    for (auto [c, r] : cells) run.push_back({c, r, tag});
    return run;
}

}  // namespace

TEST(MatchSearch, RubyAndLeavingPiecesSplitRunsButBombsDoNot) {
    struct Row {
        const char* board;
        std::vector<std::size_t> runLengths;
    };
    // Each board is a single row. Equal colours join across juices, jugs and bombs; a ruby, a
    // leaving piece, a vegetable, a cherry or a gap ends the run, and pieces left in twos make
    // none.
    const Row rows[] = {
        {"r r r R r r r", {3, 3}}, {"r r rx r r", {}}, {"r r V r r", {}},       {"r r C r r", {}},
        {"r r . r r", {}},         {"r r r* r", {4}},  {"r r r g g g", {3, 3}}, {"r1 r2 r", {3}},
    };
    for (const Row& row : rows) {
        Board b({row.board});
        std::vector<std::size_t> lengths;
        for (const MatchRun& run : b.level->findMatches()) lengths.push_back(run.size());
        EXPECT_EQ(lengths, row.runLengths) << row.board;
    }
}

TEST(MatchSearch, RowsComeFirstFromTheTopAndRightThenColumnsFromTheLeftAndBottom) {
    Board b({
        "g g g b",
        "r y b r",
        "r b y r",
        "r y b r",
    });
    const board::MatchList found = b.level->findMatches();
    ASSERT_EQ(found.size(), 3u);
    // A row's run is listed from right to left and a column's from bottom to top, so this one
    // starts at column 2.
    EXPECT_EQ(found[0], RunOf({{2, 3}, {1, 3}, {0, 3}}, "green"));
    EXPECT_EQ(found[1], RunOf({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(found[2], RunOf({{3, 0}, {3, 1}, {3, 2}}));

    Board ruby({"r r r R r r r"});
    const board::MatchList split = ruby.level->findMatches();
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0], RunOf({{6, 0}, {5, 0}, {4, 0}}));
    EXPECT_EQ(split[1], RunOf({{2, 0}, {1, 0}, {0, 0}}));
}

TEST(MatchSearch, BestIsTheLongestAndTheCrossingRunIsTheLongestThatSharesACell) {
    // A row of five, an earlier run of three that does not touch it, and a column crossing its third piece.
    Board b({
        "g g g . .",
        ". . r . .",
        ". . r . .",
        "r r r r r",
    });
    const board::MatchList best = b.level->findBestMatch();
    // The first entry is the row of five; the second shares cell 2,0 with it. The green run is
    // found earlier, yet it is neither the longest nor a crossing one.
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0], RunOf({{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(best[1], RunOf({{2, 0}, {2, 1}, {2, 2}}));
}

TEST(MatchSearch, TiesGoToTheFirstFound) {
    Board rows({
        ". g g g g",
        ". . . . .",
        "b b b b .",
    });
    const board::MatchList best = rows.level->findBestMatch();
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0], RunOf({{4, 2}, {3, 2}, {2, 2}, {1, 2}}, "green"));

    // Two columns cross the row equally long: the left one is found first.
    Board crossing({
        "r . . . r",
        "r r r r r",
        "r . . . r",
    });
    const board::MatchList both = crossing.level->findBestMatch();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1], RunOf({{0, 0}, {0, 1}, {0, 2}}));
}

TEST(MatchSearch, NoRunGivesEmptyLists) {
    Board b({"r g r", "g r g"});
    EXPECT_TRUE(b.level->findMatches().empty());
    EXPECT_TRUE(b.level->findBestMatch().empty());
}

TEST(HintSearch, PatternsFindAStepBetweenTwoEqualPieces) {
    Board b({
        "g r",
        "r g",
        "b r",
    });
    const std::vector<board::Fruit*> hint = b.level->getHint();
    // The order is the piece to move, its swap partner, then the two it lines up with. Swapping
    // 0,1 with 1,1 puts three reds in column 1.
    EXPECT_EQ(hint, (std::vector<board::Fruit*>{b.At(0, 1), b.At(1, 1), b.At(1, 2), b.At(1, 0)}));
}

TEST(HintSearch, ThePiecesLinedUpWithMayBeLockedButTheSwappedOnesMayNot) {
    // Swapping the first two gives g r r r; the locked reds stay where they are, so their locks do
    // not matter.
    Board lockedTargets({"r g rL rL"});
    EXPECT_EQ(lockedTargets.level->getHint().size(), 4u);
    Board lockedPartner({"r gL r r"});
    EXPECT_TRUE(lockedPartner.level->getHint().empty());
    Board dead({"r g b", "g b r"});
    EXPECT_TRUE(dead.level->getHint().empty());
}

TEST(HintSearch, CherriesLinedUpAreNoMove) {
    // Cherries never form runs, so swapping one between two others clears nothing.
    Board b({
        "g C",
        "C g",
        "b C",
    });
    EXPECT_TRUE(b.level->getHint().empty());
    EXPECT_FALSE(b.level->CheckPossibleMove({b.At(0, 1), b.At(1, 1), b.At(1, 2), b.At(1, 0)}));
}

TEST(HintSearch, JugPairsNeedASecondJugThePlayerCanMove) {
    Board b({"g2 b2L y"});
    EXPECT_TRUE(b.level->getHint().empty());
    // A plain code takes the lock off the second jug, and the pair becomes a move although the
    // colours differ.
    b.level->setLevelMapItemAtLocation(1, 0, levels::code::Plain);
    EXPECT_EQ(b.level->getHint(), (std::vector<board::Fruit*>{b.At(0, 0), b.At(1, 0)}));
}

TEST(HintSearch, RubyPartnersAreTriedRightLeftUpDownAndNeverAVegetable) {
    Board right({"g R b"});
    EXPECT_EQ(right.level->getHint(), (std::vector<board::Fruit*>{right.At(1, 0), right.At(2, 0)}));
    // The vegetable on the right is passed over, so the search falls back to the piece on the
    // left.
    Board leftOfVegetable({"g R V"});
    EXPECT_EQ(leftOfVegetable.level->getHint(),
              (std::vector<board::Fruit*>{leftOfVegetable.At(1, 0), leftOfVegetable.At(0, 0)}));
    Board onlyVegetable({"V R"});
    EXPECT_TRUE(onlyVegetable.level->getHint().empty());
    Board cherryPartner({"C R"});
    EXPECT_EQ(cherryPartner.level->getHint().size(), 2u) << "a ruby fired on a cherry still goes off";
    Board walledIn({"gL R ."});
    EXPECT_TRUE(walledIn.level->getHint().empty());
}

TEST(HintSearch, ScanStartsAtTheBottomRow) {
    Board b({
        "y b y y",
        "r g r r",
    });
    // Both rows hold the same kind of move, so getting the piece at 0,0 shows that the bottom row
    // was tried first.
    const std::vector<board::Fruit*> hint = b.level->getHint();
    ASSERT_EQ(hint.size(), 4u);
    EXPECT_EQ(hint[0], b.At(0, 0));
}
