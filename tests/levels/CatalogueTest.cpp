/*
 * Loads levels through the LevelFactory of a launched game and compares the boards and limits it
 * returns with the shipped catalogue. Tests that expect a level go through Load(), while those
 * that expect a refusal call loadLevel() directly. Easing depends on the failure count passed in
 * and on factory.lastUnlockedLevel, which a test sets before loading; Specials() then reads the
 * added items back from the board.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "levels/MapCodes.h"

namespace code = levels::code;

namespace {

struct Catalogue : testing::Test {
    Catalogue() : factory(device.Launch().Service<levels::LevelFactory>()) {}

    // A failed load is recorded with the factory's message and yields an empty definition, so the
    // test's later checks still run.
    levels::LevelDefinition Load(int number, int failures = 0) {
        std::string error;
        std::optional<levels::LevelDefinition> d = factory.loadLevel(number, failures, error);
        EXPECT_TRUE(d.has_value()) << error;
        return d.value_or(levels::LevelDefinition{});
    }

    /// Codes of the cells other than plain ones, as (column, row, code).
    static std::vector<std::array<int, 3>> Specials(const levels::LevelDefinition& d) {
        std::vector<std::array<int, 3>> found;
        for (int c = 0; c < d.map.Columns(); ++c) {
            for (int r = 0; r < d.map.Rows(); ++r) {
                const int item = d.map.At(c, r);
                if (item == code::Juice || item == code::Jug || item == code::Ruby) found.push_back({c, r, item});
            }
        }
        return found;
    }

    // Must stay above factory: members are built in this order, and the constructor launches this
    // device to get the reference.
    levels_test::Device device;
    levels::LevelFactory& factory;
};

}  // namespace

TEST_F(Catalogue, GridsAreTurnedTheBoardsWayUp) {
    const levels::LevelDefinition three = Load(3);
    EXPECT_EQ(three.map.Columns(), 7);
    EXPECT_EQ(three.map.Rows(), 7);
    // The crates stand in the last rows of the stored grid and must come out at rows 0 and 1;
    // unturned, they would be at rows 6 and 5.
    EXPECT_EQ(three.map.At(2, 0), code::Crate);
    EXPECT_EQ(three.map.At(4, 1), code::Crate);
    EXPECT_EQ(three.map.At(2, 2), code::Plain);
    EXPECT_EQ(three.map.At(1, 0), code::Plain);

    const levels::LevelDefinition zero = Load(0);
    EXPECT_EQ(zero.map, levels::MapGrid(9, 9, code::Plain));
    EXPECT_EQ(zero.seconds, 60);
}

TEST_F(Catalogue, AStoredGridLargerThanTheBoardGivesItsTopLeftPart) {
    const levels::LevelDefinition d = Load(470);
    ASSERT_EQ(d.map.Columns(), 7);
    ASSERT_EQ(d.map.Rows(), 7);
    for (int c = 0; c < 7; ++c) {
        for (int r = 0; r < 7; ++r) {
            const bool hole = c == 1 && r >= 1 && r <= 3;
            EXPECT_EQ(d.map.At(c, r), hole ? code::Hole : code::Plain) << c << "," << r;
        }
    }
}

TEST_F(Catalogue, OnlyTheFrontierLevelIsEased) {
    factory.lastUnlockedLevel = 2;
    const levels::LevelDefinition stored = Load(1);
    EXPECT_EQ(Load(1, 99), stored) << "not the frontier: exactly as stored";
    EXPECT_EQ(stored.maxMoves, 35);
    EXPECT_EQ(Load(1), Load(1)) << "each call starts again from the stored row";
}

TEST_F(Catalogue, FailuresAtTheFrontierBuyLimitsThenSpecials) {
    struct Row {
        int failures;
        int moves;
        float seconds;
        std::vector<int> specials;  // in the order they are placed
    };
    // Up to 20 failures change nothing. Each one past that adds a move: 25 failures give 35 + 5 =
    // 40, while 99 would give 114 and stops at 99. Time grows by whole minutes up to 600 seconds.
    // Specials are listed in the scan order of Specials(), so a jug added later stands before the
    // juice.
    const Row rows[] = {
        {0, 35, 120, {}},
        {19, 35, 120, {}},
        {20, 35, 120, {}},
        {21, 36, 180, {}},
        {25, 40, 180, {code::Juice}},
        {29, 44, 240, {code::Juice}},
        {30, 45, 240, {code::Jug, code::Juice}},
        {35, 50, 300, {code::Ruby, code::Jug, code::Juice}},
        {50, 65, 420, {code::Ruby, code::Jug, code::Juice}},
        {99, 99, 600, {code::Ruby, code::Jug, code::Juice}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.failures << " failures");
        factory.lastUnlockedLevel = 1;  // 35 moves
        const levels::LevelDefinition moves = Load(1, row.failures);
        EXPECT_EQ(moves.maxMoves, row.moves);
        EXPECT_EQ(moves.seconds, -1) << "an untimed level stays untimed";
        std::vector<int> placed;
        for (const auto& s : Specials(moves)) placed.push_back(s[2]);
        EXPECT_EQ(placed, row.specials);

        factory.lastUnlockedLevel = 3;  // 120 seconds, no move limit
        const levels::LevelDefinition timed = Load(3, row.failures);
        EXPECT_EQ(timed.seconds, row.seconds);
        EXPECT_EQ(timed.maxMoves, -1);
    }
}

TEST_F(Catalogue, EasingMeetsItsBoundsAndPassesOverCellsThatAreNotPlain) {
    factory.lastUnlockedLevel = 640;  // 65 moves
    // 60 failures are 40 past the first 20, and 65 + 40 = 105 is cut to 99.
    EXPECT_EQ(Load(640, 60).maxMoves, 99);
    factory.lastUnlockedLevel = 541;  // 600 seconds
    EXPECT_EQ(Load(541, 30).seconds, 600);
    factory.lastUnlockedLevel = 63;  // both limits
    const levels::LevelDefinition both = Load(63, 26);
    EXPECT_EQ(both.maxMoves, 24);
    EXPECT_EQ(both.seconds, 180);

    // Level 107's leftmost column holds ice, then a fruit box, then plain cells.
    factory.lastUnlockedLevel = 107;
    // One juice is due at 25 failures. It must skip (0, 0) and (0, 1), leave their codes alone and
    // take (0, 2).
    const levels::LevelDefinition d = Load(107, 25);
    EXPECT_EQ(Specials(d), (std::vector<std::array<int, 3>>{{0, 2, code::Juice}}));
    EXPECT_EQ(d.map.At(0, 0), code::IceCube);
    EXPECT_EQ(d.map.At(0, 1), code::FruitBox);
}

TEST_F(Catalogue, LevelsOutsideTheCatalogueOrWithoutARowFail) {
    // -1 and 641 lie just outside the range 0 to 640; 5 is inside it but has no row.
    for (int number : {-1, 641, 5}) {
        std::string error;
        EXPECT_FALSE(factory.loadLevel(number, 0, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(CatalogueWithoutItsFile, EveryLevelFailsSayingSo) {
    levels_test::Device device;
    // Has to happen before the launch, so this test owns its device: the fixture has already
    // launched one when a test body starts.
    device.resources.files.erase(std::string(levels::LevelFile::kResourcePath));
    levels::LevelFactory& factory = device.Launch().Service<levels::LevelFactory>();
    std::string error;
    EXPECT_FALSE(factory.loadLevel(1, 0, error).has_value());
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}
