/*
 * Checks the rules that level designs must keep, mostly by passing the text of a level file to
 * workshop::CheckLevelText and looking for a rule's name in the report. Test rows are built with
 * Row and Grid, then merged by With into a fixed set of rows that breaks nothing, so a finding can
 * be traced to the added rows. The chapter tests instead fill level records and call a single
 * check on them. Breaks and Describe read the report, the latter for failure messages.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "tools/workshop/Workshop.h"

namespace {

// Reads from the source tree, whose path the build supplies as TG_SOURCE_DIR. A file that cannot
// be opened gives an empty string.
std::string ShippedLevels() {
    std::ifstream in(std::string(TG_SOURCE_DIR) + "/levels/level-definitions.tsv");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// One row of the level file; the grid is given top row first, rows separated by "/".
struct Row {
    int number;
    int columns;
    int rows;
    std::string grid;
    int maxMoves = 30;
    // A limit of -1 means that the level has none, so by default a row is limited by moves alone.
    int seconds = -1;
    int fruitCount = 5;
    int vegetables = 0;
    int puzzle = -1;
    bool hint = false;

    std::string Text() const {
        // The fields are told apart by position alone. The ten arguments must stay in step with
        // the ten braces, and the literals between them fill the columns that no test varies.
        return fmt::format("{}\t{}\t{}\t5000\t{}\t{}\t{}\t0\t{}\t{}\t0\t7\t0\t{}\t5\t-1\t-1\t-1\t\t{}", number, columns,
                           rows, maxMoves, seconds, fruitCount, vegetables, puzzle, hint ? 1 : 0, grid);
    }
};

/// A board of plain cells with `special` written over the cells listed as (column, row from the top).
std::string Grid(int columns, int rows, const std::vector<std::tuple<int, int, int>>& special = {}) {
    std::vector<std::vector<int>> codes(rows, std::vector<int>(columns, 1));
    // The tuple names the column first, but the codes are indexed by row first. Positions are not
    // checked and must lie on the board. Grid(2, 2, {{0, 1, 20}}) gives "1,1/20,1".
    for (auto [c, r, code] : special) codes[r][c] = code;
    std::string text;
    for (int r = 0; r < rows; ++r) {
        if (r > 0) text += "/";
        for (int c = 0; c < columns; ++c) text += (c > 0 ? "," : "") + std::to_string(codes[r][c]);
    }
    return text;
}

/// The thirteen fixed rows, which keep every rule, with these rows put in their places by level number.
std::string With(const std::vector<Row>& added) {
    std::stringstream shipped(ShippedLevels());
    std::string header;
    std::getline(shipped, header);
    std::ifstream in(std::string(TG_SOURCE_DIR) + "/tests/levels/TellingRows.tsv");
    std::vector<std::pair<int, std::string>> lines;
    // std::stoi reads the level number up to the first tab and throws on a line without one, so
    // the fixed rows must have neither a header nor blank lines.
    for (std::string line; std::getline(in, line);) lines.emplace_back(std::stoi(line), line);
    // Rows are added beside the fixed ones and do not replace them, so a test should pick level
    // numbers that are not taken.
    for (const Row& row : added) lines.emplace_back(row.number, row.Text());
    // Sorting pairs compares the level as a number, so 9 comes before 26, as it would not in text
    // order.
    std::sort(lines.begin(), lines.end());
    std::string text = header + "\n";
    for (auto& [number, line] : lines) text += line + "\n";
    return text;
}

// Both the level and the exact rule name must match. Findings about a whole chapter's counts carry
// level -1.
bool Breaks(const workshop::Report& report, int level, const std::string& rule) {
    for (const workshop::Finding& f : report.broken) {
        if (f.level == level && f.rule == rule) return true;
    }
    return false;
}

std::string Describe(const workshop::Report& report) {
    std::string text;
    for (const workshop::Finding& f : report.broken) text += fmt::format("{} {}: {}\n", f.level, f.rule, f.detail);
    return text;
}

// Three bricks across the top of the bottom row: a goal that breaks no rule of the early levels.
const std::vector<std::tuple<int, int, int>> kBricks = {{2, 5, 20}, {3, 5, 20}, {4, 5, 20}};

}  // namespace

TEST(Workshop, TheShippedLevelsKeepEveryRule) {
    const workshop::Report report = workshop::CheckLevelText(ShippedLevels());
    EXPECT_TRUE(report.broken.empty()) << Describe(report);
    // Makes sure that levels were really read, since an empty report alone could also come from a
    // file with nothing in it.
    EXPECT_GE(report.designedLevels, 13);
}

// This row is the starting point for several cases below, which change one thing in it and expect
// one rule to break.
TEST(Workshop, ASoundRowPasses) {
    const workshop::Report report = workshop::CheckLevelText(With({{4, 7, 6, Grid(7, 6, kBricks)}}));
    EXPECT_TRUE(report.broken.empty()) << Describe(report);
}

TEST(Workshop, EachBrokenRuleIsNamedAtItsLevel) {
    // Level 3's board: five plain rows over two rows of three bricks in the middle.
    const std::string levelThree = Grid(7, 7, {{2, 5, 20}, {3, 5, 20}, {4, 5, 20}, {2, 6, 20}, {3, 6, 20}, {4, 6, 20}});
    struct Case {
        std::string why;
        std::vector<Row> rows;
        int level;
        std::string rule;
    };
    // The values after a grid are, in order, moves, seconds, fruit colours, vegetables, puzzle and
    // hint flag. The mirrored case swaps column c for 6 - c, so bricks at 0 and 1 move to 6 and 5.
    // The case one brick away from level three cuts the final "1" from the grid text and appends
    // "20", which changes the bottom right cell.
    const std::vector<Case> cases = {
        {"a move and a time limit", {{4, 7, 6, Grid(7, 6, kBricks), 30, 120}}, 4, "limits"},
        {"no limit at all", {{4, 7, 6, Grid(7, 6, kBricks), -1, -1}}, 4, "limits"},
        {"nothing to clear", {{5, 6, 6, Grid(6, 6)}}, 5, "goals"},
        {"too tall for its width", {{4, 4, 6, Grid(4, 6, {{1, 5, 20}})}}, 4, "board fits"},
        {"ice before level 26", {{5, 6, 6, Grid(6, 6, {{2, 2, 26}})}}, 5, "first appearances"},
        {"hint level without its element",
         {{6, 6, 6, Grid(6, 6, {{2, 2, 20}}), 30, -1, 5, 0, -1, true}},
         6,
         "first appearances"},
        {"hint flag off a hint level", {{6, 6, 6, Grid(6, 6, {{2, 2, 2}, {2, 5, 20}})}}, 6, "hints"},
        {"a busy board on a hint level",
         {{26, 6, 6, Grid(6, 6, {{2, 2, 26}, {3, 3, 11}, {4, 5, 20}}), 30, -1, 5, 0, -1, true}},
         26,
         "hint boards"},
        {"hint flag on a plain level", {{4, 7, 6, Grid(7, 6, kBricks), 30, -1, 5, 0, -1, true}}, 4, "hints"},
        {"level three's board again", {{4, 7, 7, levelThree}}, 4, "boards differ"},
        {"a board mirrored five levels on",
         {{4, 7, 6, Grid(7, 6, {{0, 5, 20}, {1, 5, 21}})}, {9, 7, 6, Grid(7, 6, {{6, 5, 20}, {5, 5, 21}})}},
         9,
         "boards differ"},
        {"a brick away from level three",
         {{4, 7, 7, levelThree.substr(0, levelThree.size() - 1) + "20"}},
         4,
         "neighbours differ"},
        {"a puzzle picture upside down",
         {{51, 6, 6, Grid(6, 6, {{2, 2, 31}, {2, 3, 30}, {4, 5, 20}}), 30, -1, 5, 0, 0, true}},
         51,
         "puzzle"},
        {"a puzzle piece alone", {{52, 6, 6, Grid(6, 6, {{2, 2, 30}, {4, 5, 20}}), 30, -1, 5, 0, 0}}, 52, "puzzle"},
        {"pieces but no picture", {{52, 6, 6, Grid(6, 6, {{2, 2, 30}, {2, 3, 31}}), 30, -1, 5, 0, -1}}, 52, "puzzle"},
        {"a vegetable column shut by a puzzle piece",
         {{52, 6, 6, Grid(6, 6, {{2, 2, 30}, {2, 3, 31}}), 30, -1, 5, 3, 0}},
         52,
         "vegetables"},
    };
    for (const Case& c : cases) {
        const workshop::Report report = workshop::CheckLevelText(With(c.rows));
        // Only the named rule is looked for, so a case may break others as well; the full report
        // is printed on failure.
        EXPECT_TRUE(Breaks(report, c.level, c.rule)) << c.why << "\n" << Describe(report);
    }
}

TEST(Workshop, ABoardHoldsNoMorePiecesThanItsColoursSettle) {
    // Each board sits at its colours' count with a row of bricks; glass over a piece in place of one brick
    // is one piece more, since the piece under the glass still matches.
    struct Case {
        int colours, columns, rows, bricks;
        bool overWithGlass;
    };
    // The cells less the bricks give the count: 25 - 5 = 20 pieces for three colours, 49 - 1 = 48
    // for four and 81 - 9 = 72 for five. With six colours even all 81 cells of a 9 x 9 board are
    // allowed, so adding a piece breaks nothing.
    for (Case c : {Case{3, 5, 5, 5, true}, {4, 7, 7, 1, true}, {5, 9, 9, 9, true}, {6, 9, 9, 1, false}}) {
        std::vector<std::tuple<int, int, int>> bricks;
        bricks.reserve(c.bricks);
        for (int i = 0; i < c.bricks; ++i) bricks.emplace_back(i, c.rows - 1, 20);
        const Row at = {4, c.columns, c.rows, Grid(c.columns, c.rows, bricks), 30, -1, c.colours};
        const workshop::Report atCount = workshop::CheckLevelText(With({at}));
        // Just the cascade rule matters here; these boards are not meant to satisfy the others.
        EXPECT_FALSE(Breaks(atCount, 4, "cascades")) << c.colours << " colours\n" << Describe(atCount);
        // Glass takes the place of the first brick, so the three-colour board goes from 20 pieces
        // to 21.
        bricks.front() = {0, c.rows - 1, 10};
        Row glass = at;
        glass.grid = Grid(c.columns, c.rows, bricks);
        const workshop::Report over = workshop::CheckLevelText(With({glass}));
        EXPECT_EQ(Breaks(over, 4, "cascades"), c.overWithGlass) << c.colours << " colours\n" << Describe(over);
    }
}

TEST(Workshop, ChapterCountsMayNotOutgrowTheirQuota) {
    // Chapter one has three levels with six fruit colours; a fourth breaks its count, wherever it falls.
    std::vector<Row> rows;
    // Width and brick positions vary with n so that the boards differ: levels 4 and 7 are both 6
    // wide, but the lower brick is in column 0 in one and column 3 in the other.
    for (int n : {4, 5, 7, 9})
        rows.push_back({n, 5 + n % 3, 6, Grid(5 + n % 3, 6, {{1, 4, 20}, {n % 4, 5, 20}}), 30, -1, 6});
    const workshop::Report four = workshop::CheckLevelText(With(rows));
    EXPECT_TRUE(Breaks(four, -1, "chapter counts")) << Describe(four);
    // Dropping level 9 leaves three levels with six colours, and then no rule at all may be
    // broken.
    rows.pop_back();
    const workshop::Report three = workshop::CheckLevelText(With(rows));
    EXPECT_TRUE(three.broken.empty()) << Describe(three);
}

TEST(Workshop, AWholeChapterReachesBothEndsOfItsRanges) {
    levels::LevelFile file;
    ASSERT_TRUE(file.Parse(ShippedLevels()).empty());
    std::vector<levels::LevelRecord> shipped;
    // Levels are copied out in order from 0, so a record's index is its level number and editing a
    // copy leaves the parsed file alone.
    for (int n = 0; n < levels::LevelFile::kLevelCount; ++n) {
        std::string error;
        shipped.push_back(*file.Find(n, error));
    }
    // The rows are pointers into the given records, so that vector must not grow while the check
    // runs. Findings of other rules are filtered out.
    const auto rangeFindings = [](std::vector<levels::LevelRecord>& records) {
        workshop::Rows rows;
        for (const levels::LevelRecord& r : records) rows.push_back(&r);
        workshop::Report report;
        workshop::CheckChapters(rows, report);
        std::string found;
        for (const workshop::Finding& f : report.broken) {
            if (f.rule == "chapter ranges") found += f.detail + "\n";
        }
        return found;
    };
    std::vector<levels::LevelRecord> records = shipped;
    EXPECT_EQ(rangeFindings(records), "");

    // Each end pulled inward on the levels that reach it; they stay inside the range.
    struct Case {
        int first, last;
        std::function<bool(const levels::LevelDefinition&)> atEnd;
        std::function<void(levels::LevelDefinition&)> pullIn;
        std::string expected;
    };
    // Every level at one end of a range gets the next value inward. When all the 4-column levels
    // of the first chapter become 5 columns wide, the chapter runs from 5 to 9 and no longer
    // reaches its lower end.
    const std::vector<Case> cases = {
        {1, 160, [](const auto& d) { return d.columnCount == 4; }, [](auto& d) { d.columnCount = 5; },
         "chapter 1-160: columns runs from 5 to 9"},
        {161, 400, [](const auto& d) { return d.seconds == 360; }, [](auto& d) { d.seconds = 300; },
         "chapter 161-400: seconds runs from 60 to 300"},
        {401, 640, [](const auto& d) { return d.levelDifficulty == -7; }, [](auto& d) { d.levelDifficulty = -6; },
         "chapter 401-640: levelDifficulty runs from -6 to 5"},
    };
    for (const Case& c : cases) {
        // Each case starts from the shipped values, so the changes do not add up.
        records = shipped;
        int pulled = 0;
        for (int n = c.first; n <= c.last; ++n) {
            if (!c.atEnd(records[n].fields)) continue;
            c.pullIn(records[n].fields);
            ++pulled;
        }
        // If no level had the end value, nothing would have changed and the case would prove
        // nothing.
        ASSERT_GE(pulled, 1) << c.expected;
        EXPECT_NE(rangeFindings(records).find(c.expected), std::string::npos) << c.expected;
    }
}

// The fixed rows have no level 4. Other tests pass such partial files without complaint, so the
// demand for every row has to be switched on here.
TEST(Workshop, AWholeFileMustHaveEveryRow) {
    workshop::Options whole;
    whole.requireEveryLevel = true;
    const workshop::Report report = workshop::CheckLevelText(With({}), whole);
    EXPECT_TRUE(Breaks(report, 4, "format")) << Describe(report);
}

TEST(Workshop, BoardsFitBetweenHeaderAndBanner) {
    struct Size {
        int columns, rows;
        bool fits;
    };
    // The greatest height depends on the width: 4 columns take 4 rows but not 5, 6 take 7 but not
    // 8, and 9 take 10.
    for (Size s : {Size{4, 4, true},
                   {4, 5, false},
                   {6, 7, true},
                   {6, 8, false},
                   {7, 7, true},
                   {7, 9, false},
                   {9, 9, true},
                   {9, 10, true},
                   {10, 10, true}})
        EXPECT_EQ(workshop::BoardFits(s.columns, s.rows), s.fits) << s.columns << " x " << s.rows;
}

TEST(Workshop, AnElementComesBackWithinItsChapter) {
    // A whole first chapter of plain boards with ice on the levels given.
    auto absences = [](std::vector<int> icy) {
        // One record more than the chapter's 160 levels, so that index and level number agree. The
        // full size is set at once because rows keeps pointers to the elements.
        std::vector<levels::LevelRecord> records(161);
        workshop::Rows rows;
        for (int n = 0; n <= 160; ++n) {
            levels::LevelRecord& r = records[n];
            r.fields.number = n;
            r.fields.columnCount = r.fields.rowCount = 5;
            r.fields.maxMoves = 30;
            r.storedRows.assign(5, std::vector<int>(5, 1));
            if (std::find(icy.begin(), icy.end(), n) != icy.end()) r.storedRows[4][2] = 26;
            rows.push_back(&r);
        }
        workshop::Report report;
        workshop::CheckFirstAppearances(rows, report);
        std::vector<int> found;
        for (const workshop::Finding& f : report.broken) {
            // Plain boards lack other elements too, so only details that begin with "ice " count.
            // The level collected is the last one with ice before the gap.
            if (f.rule == "absent too long" && f.detail.rfind("ice ", 0) == 0) found.push_back(f.level);
        }
        return found;
    };
    // The gaps are 34, 40 and 40 levels, then 20 to the chapter's end, so an absence of 40 is
    // still allowed while the 50 in the next check is not.
    EXPECT_EQ(absences({26, 60, 100, 140}), std::vector<int>{});
    EXPECT_EQ(absences({26, 60, 70, 120}), std::vector<int>{70}) << "fifty levels without ice";
    EXPECT_EQ(absences({26, 60, 100}), std::vector<int>{100}) << "sixty levels to the chapter's end";
    // From 26 to 66 is 40 levels and passes; from 66 to the end at 160 is 94.
    EXPECT_EQ(absences({26, 66}), (std::vector<int>{66})) << "the last absence is reported";
}
