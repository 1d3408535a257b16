/*
 * Judges a level file by its single rows, by each chapter's totals and by where elements first
 * show and how often they return. CheckLevelText drives it: it parses the text, lays the records
 * out in a table indexed by level number, null where there is no record, and passes that table and
 * one shared Report through the checks in turn. The checks only add findings and notes, so none
 * needs another's result, but their order decides the order of findings within a level. Chapter
 * totals are judged loosely while levels are missing and exactly once the chapter is whole.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>

#include "levels/MapCodes.h"
#include "tools/workshop/Workshop.h"

namespace workshop {

namespace {

using levels::LevelRecord;
namespace code = levels::code;

// Numbering starts at 0, so the table of rows has 641 entries. The final sort in CheckLevelText
// also stops here.
constexpr int kLastLevel = 640;

// Looks through the board as Board::Of cuts it, so stored cells beyond the level's own columns and
// rows do not count.
bool HasCode(const LevelRecord& r, int wanted) {
    const Board board = Board::Of(r);
    return std::find(board.codes.begin(), board.codes.end(), wanted) != board.codes.end();
}

bool HasPuzzleCode(const LevelRecord& r) {
    const Board board = Board::Of(r);
    return std::any_of(board.codes.begin(), board.codes.end(),
                       [](int c) { return c >= code::FirstPuzzlePiece && c <= code::LastPuzzlePiece; });
}

bool IsTimed(const LevelRecord& r) {
    return r.fields.seconds > 0;
}
// Only -1 means no limit. A maxMoves of 0 counts as a limit and then falls below the chapter's
// movesMin, whereas 0 seconds simply means untimed.
bool HasMoveLimit(const LevelRecord& r) {
    return r.fields.maxMoves != -1;
}

/// How the values run over one chapter. Counts are exact once the chapter is whole; while it grows, a count
/// may not pass its quota nor fall so short that the levels left could not make it up.
struct ChapterValues {
    // Both ends belong to the chapter. The three chapters cover 1 to 640 without a gap; level 0 is
    // in none, so it enters no count or mean.
    int first, last;
    int columnsMin, columnsMax, nineColumns, tenColumns;
    int scoreMin, scoreMax, scoreMean;
    // These three do not overlap: moveLevels and timedLevels count levels with that limit alone.
    // In the first chapter 127 + 31 + 2 = 160, its full size.
    int moveLevels, timedLevels, bothLevels;
    int movesMin, movesMax, movesMean;
    int secondsMin, secondsMax;
    // Indexed by colours minus 3, and the four add up to the chapter's size: 2 + 49 + 106 + 3 =
    // 160 in the first.
    std::array<int, 4> fruitCounts;  // 3, 4, 5 and 6 colours
    int difficultyMin, difficultyMax, difficultyFive;
    int vegetableLevels, puzzleLevels, fishLevels, bombLevels, timeBonusLevels;
    // The pictures a chapter may use and, once it is whole, must have used, each at least once.
    std::vector<int> puzzles;
};

// Filled by position, so the numbers follow the order of the fields above. Nearly all are int:
// swapping two fields there would still compile and quietly change what the numbers here mean.
const std::array<ChapterValues, 3> kChapters = {{
    {1,   160, 4,  9,  51, 0,  1400, 42000, 10300,
     127, 31,  2,  8,  84, 38, 60,   300,   {2, 49, 106, 3},
     -4,  5,   82, 21, 43, 0,  12,   14,    {0, 1, 2, 3, 4, 5}},
    {161, 400, 5,  9, 168, 0,  1500, 55000, 20100,
     216, 24,  0,  9, 82,  40, 60,   360,   {1, 79, 159, 1},
     -9,  5,   56, 9, 46,  0,  1,    13,    {6, 7, 8, 9, 10, 11, 12}},
    {401, 640, 6,   10, 181, 4,  4000, 73000, 24000,
     170, 70,  0,   20, 85,  51, 120,  600,   {1, 48, 185, 6},
     -7,  5,   111, 11, 73,  38, 3,    19,    {7, 9, 13, 14, 15, 16, 17, 18}},
}};

// A share of the target, to either side: an aim of 10300 allows 515, so 9785 to 10815 passes.
constexpr double kMeanTolerance = 0.05;
constexpr int kLongestAbsence = 40;  // levels an element may stay away within the chapter that introduced it

// Level -1 is for findings that belong to no single level; they come first in the sorted report.
void Break(Report& report, int level, std::string rule, std::string detail) {
    report.broken.push_back({level, std::move(rule), std::move(detail)});
}

std::string ChapterName(const ChapterValues& c) {
    return fmt::format("chapter {}-{}", c.first, c.last);
}

/// A count against its quota, given how many of the chapter's levels are still to come.
void CheckQuota(Report& report, const ChapterValues& c, std::string_view what, int count, int quota, int levelsLeft) {
    // With a quota of 51 and 40 counted, 11 levels left still pass, since all of them could count,
    // and 10 left break the rule. With none left the two conditions together demand exactly 51.
    if (count > quota || quota - count > levelsLeft)
        Break(report, -1, "chapter counts",
              fmt::format("{}: {} on {} levels where the chapter has {}{}", ChapterName(c), what, count, quota,
                          levelsLeft > 0 ? fmt::format(" ({} levels still to design)", levelsLeft) : ""));
}

/// A mean within its tolerance once whole; while the chapter grows, only whether the values still to come
/// (each between `low` and `high`) can bring it there.
void CheckMean(Report& report, const ChapterValues& c, std::string_view what, double sum, int count, int total,
               int target, int low, int high) {
    const int left = total - count;
    // The extremes the final mean can still reach, if every value to come were the lowest or the
    // highest allowed. Take 100 of 160 levels with scores adding up to 1000000, and 60 to come
    // between 1400 and 42000: the mean can end from 6775 to 22000, which meets the band around
    // 10300. With nothing left both are the actual mean. The max keeps a total of 0 from dividing
    // by zero.
    const double lowest = (sum + double(left) * low) / std::max(total, 1);
    const double highest = (sum + double(left) * high) / std::max(total, 1);
    const double band = target * kMeanTolerance;
    if (highest < target - band || lowest > target + band)
        Break(report, -1, "chapter means",
              fmt::format("{}: mean {} is {:.0f} over {} levels, and must come within 5% of {}", ChapterName(c), what,
                          count > 0 ? sum / count : 0.0, count, target));
    // Noted whether or not the rule holds, so the designer sees the mean drift before it breaks.
    report.notes.push_back(fmt::format("{}: mean {} {:.0f} over {} of {} levels (aim {})", ChapterName(c), what,
                                       count > 0 ? sum / count : 0.0, count, total, target));
}

// One pass over the chapter gathers tallies, sums and spans and reports what is wrong with a
// single level; the chapter-wide comparisons follow, when the number of missing levels is known.
// Rows are indexed up to c.last without a bounds check, so the table must reach that far.
void CheckChapter(const Rows& levels, const ChapterValues& c, Report& report) {
    const int size = c.last - c.first + 1;
    int present = 0, nine = 0, ten = 0, moveOnly = 0, timedOnly = 0, both = 0, five = 0;
    int vegetables = 0, puzzles = 0, fish = 0, bombs = 0, timeBonus = 0;
    std::array<int, 4> fruit{};
    double scoreSum = 0, movesSum = 0;
    int movesCount = 0;
    std::set<int> puzzlesUsed;
    // The ranges are the chapter's spread, not mere bounds: once whole, it reaches both ends of each.
    struct Span {
        std::string_view what;
        double low, high;
        // They start the wrong way round, far outside the chapters' ranges, so the first value
        // seen sets both.
        double seenLow = 1e9, seenHigh = -1e9;
        void See(double value) {
            seenLow = std::min(seenLow, value);
            seenHigh = std::max(seenHigh, value);
        }
    };
    Span columns{"columns", double(c.columnsMin), double(c.columnsMax)};
    Span scores{"targetScore", double(c.scoreMin), double(c.scoreMax)};
    Span difficulties{"levelDifficulty", double(c.difficultyMin), double(c.difficultyMax)};
    Span moves{"maxMoves", double(c.movesMin), double(c.movesMax)};
    Span seconds{"seconds", double(c.secondsMin), double(c.secondsMax)};
    for (int n = c.first; n <= c.last; ++n) {
        const LevelRecord* r = levels[n];
        if (!r) continue;
        const levels::LevelDefinition& d = r->fields;
        ++present;
        // Both bounds are allowed values. This applies to a level as soon as it exists, whole
        // chapter or not.
        auto outside = [&](std::string_view what, double value, double low, double high) {
            if (value < low || value > high)
                Break(report, n, "chapter ranges",
                      fmt::format("{} {} lies outside {} to {} in {}", what, value, low, high, ChapterName(c)));
        };
        outside("columns", d.columnCount, c.columnsMin, c.columnsMax);
        outside("targetScore", d.targetScore, c.scoreMin, c.scoreMax);
        outside("levelDifficulty", d.levelDifficulty, c.difficultyMin, c.difficultyMax);
        columns.See(d.columnCount);
        scores.See(d.targetScore);
        difficulties.See(d.levelDifficulty);
        nine += d.columnCount == 9;
        ten += d.columnCount == 10;
        scoreSum += d.targetScore;
        // A level without a move limit holds -1 here, which would break the range and drag down
        // the span and the mean, so it is left out of all three.
        if (HasMoveLimit(*r)) {
            outside("maxMoves", d.maxMoves, c.movesMin, c.movesMax);
            moves.See(d.maxMoves);
            movesSum += d.maxMoves;
            ++movesCount;
        }
        if (IsTimed(*r)) {
            outside("seconds", d.seconds, c.secondsMin, c.secondsMax);
            seconds.See(d.seconds);
        }
        // A level with neither limit adds to none of the three; CheckRows reports it.
        both += HasMoveLimit(*r) && IsTimed(*r);
        moveOnly += HasMoveLimit(*r) && !IsTimed(*r);
        timedOnly += !HasMoveLimit(*r) && IsTimed(*r);
        // The test guards the index: a count outside 3 to 6 would fall outside the array, so it
        // goes untallied.
        if (d.fruitCount >= 3 && d.fruitCount <= 6) ++fruit[d.fruitCount - 3];
        five += d.levelDifficulty == 5;
        vegetables += d.vegetablesCount > 0;
        puzzles += d.puzzleIndexNumber != -1;
        fish += d.levelTargetFish != -1;
        bombs += d.bombs > 0;
        timeBonus += d.timeBonus > 0;
        // Compared with -1, not 0, because picture 0 is a real one in the first chapter's list.
        if (d.puzzleIndexNumber != -1) {
            puzzlesUsed.insert(d.puzzleIndexNumber);
            if (std::find(c.puzzles.begin(), c.puzzles.end(), d.puzzleIndexNumber) == c.puzzles.end())
                Break(report, n, "chapter puzzles",
                      fmt::format("puzzle {} is not one of {}'s pictures", d.puzzleIndexNumber, ChapterName(c)));
        }
    }
    const int left = size - present;
    // A missing level might still supply an end of a range, so the spans are compared only when
    // none is missing. The ends are whole numbers that a double holds exactly, so != is a fair
    // test.
    if (left == 0) {
        for (const Span& span : {columns, scores, difficulties, moves, seconds}) {
            if (span.seenLow != span.low || span.seenHigh != span.high)
                Break(report, -1, "chapter ranges",
                      fmt::format("{}: {} runs from {} to {}, where the chapter's runs from {} to {}", ChapterName(c),
                                  span.what, span.seenLow, span.seenHigh, span.low, span.high));
        }
    }
    // Each quota is judged by itself, as if every level left could go towards it.
    CheckQuota(report, c, "9 columns", nine, c.nineColumns, left);
    CheckQuota(report, c, "10 columns", ten, c.tenColumns, left);
    CheckQuota(report, c, "a move limit only", moveOnly, c.moveLevels, left);
    CheckQuota(report, c, "a time limit only", timedOnly, c.timedLevels, left);
    CheckQuota(report, c, "both limits", both, c.bothLevels, left);
    for (int k = 0; k < 4; ++k)
        CheckQuota(report, c, fmt::format("{} fruit colours", k + 3), fruit[k], c.fruitCounts[k], left);
    CheckQuota(report, c, "levelDifficulty 5", five, c.difficultyFive, left);
    CheckQuota(report, c, "vegetables", vegetables, c.vegetableLevels, left);
    CheckQuota(report, c, "a puzzle", puzzles, c.puzzleLevels, left);
    CheckQuota(report, c, "goal fish", fish, c.fishLevels, left);
    CheckQuota(report, c, "dropping bombs", bombs, c.bombLevels, left);
    CheckQuota(report, c, "time bonus", timeBonus, c.timeBonusLevels, left);
    // Sets ignore order and repeats, so this asks for the same pictures on both sides. A picture
    // from outside the list was already reported at its level.
    if (left == 0 && puzzlesUsed != std::set<int>(c.puzzles.begin(), c.puzzles.end()))
        Break(report, -1, "chapter puzzles",
              fmt::format("{} uses {} of its {} pictures", ChapterName(c), puzzlesUsed.size(), c.puzzles.size()));
    CheckMean(report, c, "targetScore", scoreSum, present, size, c.scoreMean, c.scoreMin, c.scoreMax);
    // The mean of moves covers only levels that have a move limit, 127 + 2 = 129 in the first
    // chapter. Should more than that have one, the total grows with them, since otherwise
    // CheckMean would count a negative number of levels to come; the quotas above report the
    // excess.
    const int moveLevelsTotal = c.moveLevels + c.bothLevels;
    CheckMean(report, c, "maxMoves", movesSum, movesCount, std::max(moveLevelsTotal, movesCount), c.movesMean,
              c.movesMin, c.movesMax);
    report.notes.push_back(fmt::format(
        "{}: {} of {} levels; 9 columns {}/{}, moves/timed/both {}/{}/{} of {}/{}/{}, fruit 3-6 {}/{}/{}/{}, "
        "vegetables {}/{}, puzzles {}/{}, bombs {}/{}, time bonus {}/{}, difficulty 5 on {}/{}",
        ChapterName(c), present, size, nine, c.nineColumns, moveOnly, timedOnly, both, c.moveLevels, c.timedLevels,
        c.bothLevels, fruit[0], fruit[1], fruit[2], fruit[3], vegetables, c.vegetableLevels, puzzles, c.puzzleLevels,
        bombs, c.bombLevels, timeBonus, c.timeBonusLevels, five, c.difficultyFive));
}

/// An element of the game and the level that first shows it; no level before it may.
struct FirstAppearance {
    // The level that must show the element if it has been designed. Levels from 1 up to it must
    // not.
    int level;
    std::string element;
    // Tests one record. A std::function lets plain functions, field tests and lambdas that carry a
    // map code share one list.
    std::function<bool(const LevelRecord&)> shows;
    bool recurs = true;  // comes back through its chapter; the score goal belongs to the first boards alone
};

// Sorted by level for the reader; the checks take each entry alone, so the order affects only the
// order of findings.
std::vector<FirstAppearance> FirstAppearances() {
    std::vector<FirstAppearance> list;
    auto codeAt = [&](int level, std::string name, int c) {
        // The inner lambda outlives this call, so it must copy the code; a reference to c would
        // dangle.
        list.push_back({level, std::move(name), [c](const LevelRecord& r) { return HasCode(r, c); }});
    };
    // Not recurring, because CheckRows forbids a score goal after level 2. Expected to return, it
    // would be absent for at least 160 - 2 = 158 levels and break the absence rule.
    list.push_back(
        {1, "the first board with a score goal", [](const LevelRecord& r) { return r.fields.scoreObjective; }, false});
    // Together with the rule that a played level needs some limit, this leaves levels 1 and 2 with
    // a move limit only.
    list.push_back({3, "a time limit", IsTimed});
    codeAt(3, "bricks", code::Crate);
    codeAt(6, "juice fruits", code::Juice);
    codeAt(8, "two-hit bricks", code::Wall);
    codeAt(10, "jug fruits", code::Jug);
    codeAt(12, "ruby fruits", code::Ruby);
    codeAt(14, "two-hit glass", code::Glass2);
    codeAt(15, "one-hit glass", code::Glass1);
    codeAt(16, "three-hit glass", code::Glass3);
    codeAt(22, "three-hit bricks", code::ChainedWall);
    codeAt(26, "ice", code::IceCube);
    list.push_back({41, "vegetables", [](const LevelRecord& r) { return r.fields.vegetablesCount > 0; }});
    list.push_back({51, "a picture puzzle", [](const LevelRecord& r) { return r.fields.puzzleIndexNumber != -1; }});
    // Testing the lower code of a pair is enough: CheckBoards wants whole pictures, and these have
    // 2, 4, 6, 8 or 9 pieces, so piece 30 brings 31 along.
    codeAt(51, "puzzle pieces 30 and 31", 30);
    codeAt(61, "bomb fruits", code::Bomb);
    codeAt(70, "puzzle pieces 34 and 35", 34);
    codeAt(71, "fruit boxes", code::FruitBox);
    codeAt(74, "juice under glass", code::JuiceUnderGlass);
    codeAt(78, "puzzle pieces 36 and 37", 36);
    codeAt(83, "jug under glass", code::JugUnderGlass);
    list.push_back({91, "time-bonus fruits", [](const LevelRecord& r) { return r.fields.timeBonus > 0; }});
    codeAt(101, "angry ice", code::AngryIceCube);
    list.push_back({107, "dropping bombs", [](const LevelRecord& r) { return r.fields.bombs > 0; }});
    codeAt(121, "cherries", code::Cherry);
    codeAt(124, "bombs under glass", code::BombUnderGlass);
    codeAt(131, "fans", code::Fan);
    codeAt(131, "fan switches", code::FanSwitch);
    codeAt(141, "four-hit bricks", code::LockedWall);
    codeAt(161, "pumpkins", code::Pumpkin);
    codeAt(172, "puzzle piece 38", 38);
    codeAt(180, "angry walls", code::AngryWall);
    codeAt(201, "webs", code::Web);
    codeAt(220, "angry fans", code::AngryFan);
    codeAt(221, "spiders", code::Spider);
    codeAt(241, "angry stones", code::AngryStone);
    codeAt(261, "red-back spiders", code::RedBackSpider);
    // The two intervals mark absence with -1, so an interval of 0 counts as dropping, unlike bombs
    // and timeBonus, which must be above 0.
    list.push_back({295, "dropping juices", [](const LevelRecord& r) { return r.fields.levelJuiceInterval != -1; }});
    list.push_back({296, "dropping jugs", [](const LevelRecord& r) { return r.fields.LevelJugInterval != -1; }});
    codeAt(301, "tarantulas", code::Tarantula);
    codeAt(321, "ghosts", code::Ghost);
    codeAt(341, "running tarantulas", code::RunningTarantula);
    codeAt(361, "witches", code::Witch);
    codeAt(371, "angry witches", code::AngryWitch);
    codeAt(381, "black ghosts", code::BlackGhost);
    codeAt(400, "black ghosts that drop ghosts", code::AngryBlackGhost);
    codeAt(401, "clams", code::Clam);
    codeAt(406, "sea shells", code::SeaShell);
    codeAt(421, "coral", code::Coral);
    codeAt(441, "star fish", code::StarFish);
    list.push_back({461, "goal fish", [](const LevelRecord& r) { return r.fields.levelTargetFish != -1; }});
    codeAt(481, "sea horses", code::SeaHorse);
    codeAt(501, "mystery crates", code::MysteryCrate);
    codeAt(561, "crabs", code::Crab);
    codeAt(581, "puffer fish", code::PufferFish);
    codeAt(597, "big puffer fish", code::BigPufferFish);
    return list;
}

// Levels that must have the hint flag; CheckFirstAppearances adds level 0 by itself. Each also
// introduces something in FirstAppearances, but not the reverse: level 15 brings one-hit glass and
// has no hint. A level added here also comes under CheckBoards' limit on kinds of obstacle for
// hinted boards.
constexpr std::array<int, 36> kHintLevels = {1,   3,   6,   8,   10,  12,  14,  16,  26,  41,  51,  61,
                                             71,  91,  101, 121, 131, 161, 180, 201, 221, 241, 261, 301,
                                             321, 341, 361, 381, 401, 421, 441, 461, 481, 501, 561, 581};

}  // namespace

// CheckBoards asks this about pairs. Two telling levels may share a board or be close neighbours;
// a telling level and any other may not.
bool IsTellingLevel(int number) {
    constexpr std::array<int, 13> telling = {0, 1, 2, 3, 63, 100, 107, 161, 401, 461, 470, 541, 640};
    return std::find(telling.begin(), telling.end(), number) != telling.end();
}

// Rules that one row can answer for alone, so they hold at once, however many other levels are
// missing.
void CheckRows(const Rows& levels, Report& report) {
    for (int n = 0; n < static_cast<int>(levels.size()); ++n) {
        const LevelRecord* r = levels[n];
        if (!r) continue;
        const levels::LevelDefinition& d = r->fields;
        // Level 0 may go without a limit.
        if (n > 0 && !HasMoveLimit(*r) && !IsTimed(*r))
            Break(report, n, "limits", "a played level needs a move limit, a time limit or both");
        // Allows both limits on 63 and 100 without demanding them; the first chapter's quota of 2
        // does that once it is whole.
        if (HasMoveLimit(*r) && IsTimed(*r) && n != 63 && n != 100)
            Break(report, n, "limits", "only levels 63 and 100 have both a move and a time limit");
        // Unequal when just one side holds: a picture named without pieces on the board, or pieces
        // without a picture.
        if ((d.puzzleIndexNumber != -1) != HasPuzzleCode(*r))
            Break(report, n, "puzzle",
                  d.puzzleIndexNumber != -1 ? "a puzzle picture is named but the board holds no puzzle piece"
                                            : "the board holds puzzle pieces but names no puzzle picture");
        // With no picture the index is -1, which also fails the test against 13. The upper end,
        // 18, is not tested here; the chapters' picture lists catch a higher index.
        if (!d.puzzleReplacement.empty() && (d.puzzleIndexNumber < 13 || n < 515 || n > 637))
            Break(report, n, "puzzle",
                  "a replacement for solved pieces belongs only to puzzles 13 to 18 on levels 515 to 637");
        if (d.scoreObjective && n > 2) Break(report, n, "goals", "only levels 0, 1 and 2 make the score a goal");
        if (d.levelTargetFish != -1 && n < 461) Break(report, n, "goals", "goal fish swim only from level 461 on");
        // A time bonus is a few seconds more on the clock; it does nothing where there is none.
        if (d.timeBonus > 0 && !IsTimed(*r)) Break(report, n, "limits", "a time bonus on a level without a time limit");
    }
}

void CheckChapters(const Rows& levels, Report& report) {
    for (const ChapterValues& c : kChapters) CheckChapter(levels, c, report);
}

// Runs four passes: too early or missing introductions, long absences, hint flags, and unused map
// codes. The first and third work on a partly filled table, while the other two speak up only when
// a chapter or the file is whole.
void CheckFirstAppearances(const Rows& levels, Report& report) {
    for (const FirstAppearance& a : FirstAppearances()) {
        // Starts at 1, so level 0 may show anything. The break below keeps it to one finding for
        // each element, at the earliest offending level.
        for (int n = 1; n < a.level && n < static_cast<int>(levels.size()); ++n) {
            if (levels[n] && a.shows(*levels[n])) {
                Break(report, n, "first appearances",
                      fmt::format("shows {} before level {}, which introduces them", a.element, a.level));
                break;
            }
        }
        if (a.level < static_cast<int>(levels.size()) && levels[a.level] && !a.shows(*levels[a.level]))
            Break(report, a.level, "first appearances", fmt::format("must introduce {}", a.element));
    }
    // Once a chapter is whole, what it introduces keeps coming back until the chapter ends.
    for (const FirstAppearance& a : FirstAppearances()) {
        const auto chapter = std::find_if(kChapters.begin(), kChapters.end(), [&](const ChapterValues& c) {
            return a.level >= c.first && a.level <= c.last;
        });
        if (!a.recurs || chapter == kChapters.end() || chapter->last >= static_cast<int>(levels.size())) continue;
        bool whole = true;
        // The count starts at the introducing level, and `after` remembers the level where the
        // longest gap opens, which is where the finding is placed.
        int last = a.level, longest = 0, after = a.level;
        for (int n = a.level; n <= chapter->last; ++n) {
            whole = whole && levels[n];
            if (!levels[n] || !a.shows(*levels[n])) continue;
            // A gap is the difference of level numbers: shown on 41 and next on 81 gives 40 and
            // passes, next on 82 gives 41 and breaks the rule.
            if (n - last > longest) {
                longest = n - last;
                after = last;
            }
            last = n;
        }
        // No later appearance closes the last stretch, so it is measured to the chapter's end. An
        // element introduced late cannot fail: from 141 at most 160 - 141 = 19 levels remain.
        if (chapter->last - last > longest) {
            longest = chapter->last - last;
            after = last;
        }
        if (whole && longest > kLongestAbsence)
            Break(report, after, "absent too long",
                  fmt::format("{} stay away for {} levels after this one", a.element, longest));
    }
    for (int n = 0; n < static_cast<int>(levels.size()); ++n) {
        if (!levels[n]) continue;
        const bool hinted = n == 0 || std::find(kHintLevels.begin(), kHintLevels.end(), n) != kHintLevels.end();
        // Checked both ways, so a hint flag set on an unlisted level is a finding too.
        if (levels[n]->fields.hint != hinted)
            Break(report, n, "hints",
                  hinted ? "opens with a hint picture, so its hint flag is set"
                         : "has no hint picture, so its hint flag stays clear");
    }
    // Once the file is whole, every map code of the catalogue is used somewhere.
    if (std::any_of(levels.begin(), levels.end(), [](const LevelRecord* r) { return !r; })) return;
    // Past the return above no entry is null, which the lambda below relies on when it
    // dereferences r. Level 0 counts as a user of a code here.
    for (int c = 0; c <= code::BigPufferFish; ++c) {
        // Leaves out the numbers between the groups, such as 6 to 9, 24 and 44 to 49, which would
        // otherwise be reported as unused. The last group is bounded by the loop.
        const bool catalogue = (c <= 5) || (c >= 10 && c <= 15) || (c >= 20 && c <= 23) || (c >= 25 && c <= 28) ||
                               (c >= 30 && c <= 38) || (c >= 41 && c <= 43) || c >= 50;
        if (catalogue &&
            std::none_of(levels.begin(), levels.end(), [c](const LevelRecord* r) { return HasCode(*r, c); }))
            Break(report, -1, "map codes", fmt::format("no level uses map code {}", c));
    }
}

// The rows are plain pointers obtained from `file`, so it has to live until the last check is
// done. The report keeps only its own strings and counts and can be returned.
Report CheckLevelText(std::string_view text, const Options& options) {
    Report report;
    levels::LevelFile file;
    // Format problems do not end the run; the rows that can be found are still checked.
    for (std::string& problem : file.Parse(text)) Break(report, -1, "format", std::move(problem));
    // Full size from the start, so the checks can use a level number as the index.
    Rows rows(kLastLevel + 1, nullptr);
    for (int n = 0; n <= kLastLevel; ++n) {
        std::string error;
        rows[n] = file.Find(n, error);
        if (rows[n]) {
            ++report.designedLevels;
        } else if (options.requireEveryLevel && error.find("has no row") != std::string::npos) {
            Break(report, n, "format", error);
        }
    }
    CheckRows(rows, report);
    CheckChapters(rows, report);
    CheckFirstAppearances(rows, report);
    CheckBoards(rows, report);
    // By level, file-wide findings first; within a level in the order found.
    std::vector<Finding> sorted;
    // Sweeping the list once for each level keeps findings of one level in the order they were
    // made. Each finding matches one pass only, so it is moved once; one numbered outside -1 to
    // 640 would be dropped.
    for (int level = -1; level <= kLastLevel; ++level) {
        for (Finding& f : report.broken) {
            if (f.level == level) sorted.push_back(std::move(f));
        }
    }
    report.broken = std::move(sorted);
    return report;
}

}  // namespace workshop
