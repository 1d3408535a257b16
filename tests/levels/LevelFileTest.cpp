/*
 * Feeds LevelFile the shipped text, whole or with one line changed, and checks the records, the
 * defaults and the wording of the problems. LineOf() fetches a good row, Replace() damages one
 * spot in it, and WithLine() puts it back in place for Parse(). Parse() returns the problems of
 * the whole text, while Find() returns one level's record, or null with the reason in error.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "levels/LevelFile.h"

namespace {

/// The shipped file with one line replaced; `line` counts from 1, the header being line 1.
std::string WithLine(int line, const std::string& replacement) {
    std::stringstream in(levels_test::ShippedLevelFile());
    std::string out;
    int n = 0;
    for (std::string l; std::getline(in, l);) out += (++n == line ? replacement : l) + "\n";
    return out;
}

std::string LineOf(int line) {
    std::stringstream in(levels_test::ShippedLevelFile());
    std::string l;
    for (int n = 0; n < line; ++n) std::getline(in, l);
    return l;
}

// Changes the first occurrence only. If the text is not there, the test fails here and the row
// stays as it was, so an edit to the shipped file shows up at its cause.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace

TEST(LevelFile, TheShippedRowsReadCleanly) {
    levels::LevelFile file;
    EXPECT_TRUE(file.Parse(levels_test::ShippedLevelFile()).empty());
    std::string error;
    const int shipped[] = {0, 1, 2, 3, 63, 100, 107, 161, 401, 461, 470, 541, 640};
    for (int number : shipped) {
        const levels::LevelRecord* record = file.Find(number, error);
        ASSERT_NE(record, nullptr) << error;
        EXPECT_EQ(record->fields.number, number);
    }
    // The loop above has already asserted that these levels are found, so the pointers are used
    // without another check.
    const levels::LevelRecord* zero = file.Find(0, error);
    EXPECT_EQ(zero->fields.targetScore, 300000);
    EXPECT_EQ(zero->fields.seconds, 60);
    EXPECT_EQ(zero->fields.timeBonus, 40);
    const levels::LevelRecord* bombs = file.Find(107, error);
    EXPECT_EQ(bombs->fields.bombs, 30);
    EXPECT_EQ(bombs->fields.boomExplosionDelay, 11);
    EXPECT_EQ(bombs->fields.vegetablesCount, 5);
    EXPECT_EQ(bombs->fields.levelDifficulty, 0);
    const levels::LevelRecord* puzzle = file.Find(541, error);
    EXPECT_EQ(puzzle->fields.puzzleReplacement, "Witch");
    EXPECT_EQ(puzzle->fields.puzzleIndexNumber, 18);
    EXPECT_EQ(puzzle->fields.levelDifficulty, -5);
    EXPECT_EQ(file.Find(461, error)->fields.levelTargetFish, 5);
    // Parsing keeps all nine stored rows; cutting them down to the board is left to the loading of
    // the level.
    EXPECT_EQ(file.Find(470, error)->storedRows.size(), 9u) << "stored larger than its declared 7 x 7";
}

TEST(LevelFile, EmptyFieldsTakeTheirDefaults) {
    // Level 2 with maxMoves, fruitCount, boomExplosionDelay and levelDifficulty left empty.
    const std::string line =
        "2\t5\t5\t4000\t\t60\t\t1\t0\t-1\t0\t\t0\t0\t\t-1\t-1\t-1\t\t1,1,1,1,1/1,1,1,1,1/1,1,1,1,1/"
        "1,1,1,1,1/1,1,1,1,1";
    levels::LevelFile file;
    EXPECT_TRUE(file.Parse(WithLine(4, line)).empty());
    std::string error;
    const levels::LevelRecord* record = file.Find(2, error);
    ASSERT_NE(record, nullptr) << error;
    EXPECT_EQ(record->fields.maxMoves, -1);
    EXPECT_EQ(record->fields.fruitCount, 6);
    EXPECT_EQ(record->fields.boomExplosionDelay, 7);
    EXPECT_EQ(record->fields.levelDifficulty, 5);
    EXPECT_EQ(record->fields.puzzleReplacement, "");
}

TEST(LevelFile, ABrokenRowFailsItsOwnLevelNamingLineAndField) {
    // Line 5 is level 3: 7 x 7, 4000 points, 120 seconds.
    const std::string good = LineOf(5);
    struct Row {
        std::string line;
        std::string expected;
    };
    // Each entry breaks one thing in the good row. One extra tab turns 20 fields into 21, and
    // cutting at the last slash drops the seventh map row. A value may be refused here and still
    // be valid elsewhere: level 0 has a target of 300000, which level 3 may not have.
    const Row rows[] = {
        {Replace(good, "\t120\t", "\t120\t\t"), "line 5: 21 fields"},
        {Replace(good, "3\t7\t7\t4000", "3\t7\t7\tmany"), "line 5, field targetScore: \"many\" is not a whole number"},
        {Replace(good, "3\t7\t", "3\t\t"), "line 5, field columnCount: is required and empty"},
        {Replace(good, "\t-1\t120\t", "\t7\t120\t"), "line 5, field maxMoves: 7 is outside"},
        {Replace(good, "\t120\t", "\t90\t"), "line 5, field seconds: 90 is outside"},
        {Replace(good, "\t4000\t", "\t300000\t"), "line 5, field targetScore"},
        {Replace(good, "1,1,20,20,20,1,1", "1,1,20,20,20,1"), "line 5, field map: row 6 has 6 codes"},
        {Replace(good, "1,1,20,20,20,1,1", "1,1,20,99,20,1,1"), "line 5, field map: row 6 holds \"99\""},
        {good.substr(0, good.rfind('/')), "line 5, field map: 6 rows for a board 7 rows high"},
        {Replace(good, "\t\t1,", "\tDragon\t1,"), "line 5, field puzzleReplacement"},
    };
    for (const Row& row : rows) {
        levels::LevelFile file;
        const std::vector<std::string> problems = file.Parse(WithLine(5, row.line));
        // Exactly one problem shows that the damage does not spill over to other rows.
        ASSERT_EQ(problems.size(), 1u) << row.expected;
        EXPECT_NE(problems[0].find(row.expected), std::string::npos) << problems[0];
        std::string error;
        EXPECT_EQ(file.Find(3, error), nullptr);
        // Find() must give the same reason that Parse() reported, so whoever asks for the level
        // learns what is wrong with its row.
        EXPECT_NE(error.find(row.expected), std::string::npos) << error;
        EXPECT_NE(file.Find(2, error), nullptr) << "the level before still loads";
        EXPECT_NE(file.Find(63, error), nullptr) << "the level after still loads";
    }
}

TEST(LevelFile, MissingOutOfOrderAndOutOfRangeLevelsAreReportedAsSuch) {
    levels::LevelFile file;
    // The row is filtered out in case the file has one, so the check does not depend on which
    // levels are shipped.
    file.Parse(levels_test::WithoutLevel(levels_test::ShippedLevelFile(), 5));
    std::string error;
    EXPECT_EQ(file.Find(5, error), nullptr);
    EXPECT_NE(error.find("level 5 has no row"), std::string::npos) << error;
    EXPECT_EQ(file.Find(641, error), nullptr);
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    EXPECT_EQ(file.Find(-1, error), nullptr);

    // Level 1 written again where level 2 belongs: the repeat fails, the first stays.
    const std::vector<std::string> problems = file.Parse(WithLine(4, Replace(LineOf(4), "2\t5\t5", "1\t5\t5")));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 4, field number"), std::string::npos) << problems[0];
    EXPECT_NE(file.Find(1, error), nullptr);

    EXPECT_FALSE(file.Parse("number\tcolumns\n").empty());
    // Level 1 was found after the previous Parse(), so a null here shows that a bad header also
    // discards the rows read before.
    EXPECT_EQ(file.Find(1, error), nullptr);
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}
