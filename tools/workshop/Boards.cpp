#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "levels/MapCodes.h"
#include "tools/workshop/Workshop.h"

namespace workshop {

namespace {

namespace code = levels::code;

// The layout keeps these shares of the screen's height for the in-level header and for the ad banner.
constexpr double kHeaderShare = 0.16;
constexpr double kBannerShare = 0.08;
// The camera's height over its width is never taken below this, and its half-height is that times the
// board's width over this divisor.
constexpr double kNarrowestAspect = 1.59;
constexpr double kCameraDivisor = 1.95;

constexpr int kOutlinesInAWholeFile = 120;

/// Puzzle pictures are cut into a grid of pieces; piece i sits at column i mod width, row i / width.
struct PictureSize {
    int columns = 1;
    int rows = 2;
};

PictureSize PictureOf(int puzzle) {
    switch (puzzle) {
        case 1:
        case 2:
        case 3:
        case 13:
        case 7:
        case 15:
        case 16:
        case 18:
            return {2, 2};
        case 4:
        case 10:
        case 12:
        case 14:
            return {2, 3};
        case 5:
            return {2, 4};
        case 6:
            return {2, 1};
        case 8:
        case 9:
        case 17:
            return {3, 3};
        case 11:
            return {4, 2};
        default:
            return {1, 2};
    }
}

bool IsPuzzlePiece(int c) {
    return c >= code::FirstPuzzlePiece && c <= code::LastPuzzlePiece;
}

/// Counts towards the objectives dialog's block goal; a bomb is a fruit the player need not clear.
bool IsBlockGoal(int c) {
    return (c >= 10 && c <= 29 && c != code::Bomb) || (c >= 50 && c <= 60) || c == code::Clam || c == code::Coral ||
           c == code::StarFish || c == code::MysteryCrate;
}

/// Holds a piece once the board is built: a plain cell, a special, a cherry or a bomb, and a piece under glass,
/// a web or a creature, which still matches.
bool HoldsAPiece(int c) {
    return (c >= code::Plain && c <= code::Cherry) || (c >= code::Glass1 && c <= code::JugUnderGlass) ||
           c == code::Bomb || c == code::Web || (c >= code::RunningTarantula && c <= code::AngryBlackGhost) ||
           c == code::SeaHorse || (c >= code::Crab && c <= code::BigPufferFish) || c >= code::FirstColourFruit;
}

/// The most pieces a board of three, four and five colours holds before the pieces that fall in go on
/// matching by themselves for longer than a player waits: a move holds the board until its cascade ends.
/// Six colours settle on any board.
int CascadeCount(int colours) {
    switch (colours) {
        case 3:
            return 20;
        case 4:
            return 48;
        case 5:
            return 72;
        default:
            return std::numeric_limits<int>::max();
    }
}

/// What nothing the player does will clear from a column: fans and switches, puzzle pieces. A falling piece
/// passes through holes.
bool StopsAVegetable(int c) {
    return IsPuzzlePiece(c) || (c >= code::Fan && c <= code::AngryFan);
}

/// The kinds of obstacle a player has to read on the board: glass of any strength is one kind, as are
/// bricks, the pieces of a puzzle and fans with their switch.
std::set<int> ObstacleKinds(const Board& b) {
    std::set<int> kinds;
    for (int c : b.codes) {
        if (c < code::Glass1) continue;
        if (c <= code::JugUnderGlass) {
            kinds.insert(code::Glass1);
        } else if (c <= code::LockedWall) {
            kinds.insert(code::Crate);
        } else if (IsPuzzlePiece(c)) {
            kinds.insert(code::FirstPuzzlePiece);
        } else if (c >= code::Fan && c <= code::AngryFan) {
            kinds.insert(code::Fan);
        } else {
            kinds.insert(c);
        }
    }
    return kinds;
}

bool IsSymmetric(const Board& b) {
    return b == b.Mirrored();
}

std::string Key(const Board& b) {
    std::string key = fmt::format("{}x{}:", b.columns, b.rows);
    for (int c : b.codes) key += fmt::format("{},", c);
    return key;
}

/// The board's shape: where its holes are, the same under a mirror.
std::string Outline(const Board& b) {
    auto mask = [](const Board& x) {
        std::string m = fmt::format("{}x{}:", x.columns, x.rows);
        for (int c : x.codes) m += c == code::Hole ? '0' : '1';
        return m;
    };
    return std::min(mask(b), mask(b.Mirrored()));
}

void Break(Report& report, int level, std::string rule, std::string detail) {
    report.broken.push_back({level, std::move(rule), std::move(detail)});
}

/// Every piece belongs to one whole copy of the picture, laid out as the picture is cut.
std::string PuzzleProblem(const Board& b, int puzzle) {
    const PictureSize picture = PictureOf(puzzle);
    const int pieces = picture.columns * picture.rows;
    std::vector<bool> claimed(b.codes.size(), false);
    for (int r = 0; r < b.rows; ++r) {
        for (int c = 0; c < b.columns; ++c) {
            const int at = b.At(c, r);
            if (!IsPuzzlePiece(at) || claimed[r * b.columns + c]) continue;
            if (at - code::FirstPuzzlePiece >= pieces)
                return fmt::format("piece {} at column {}, row {} is not part of picture {}, which has {} pieces",
                                   at - code::FirstPuzzlePiece, c + 1, r + 1, puzzle, pieces);
            // Scanning from the top left, the first piece of a copy not yet claimed is its first piece.
            for (int i = 0; i < pieces; ++i) {
                const int pc = c + i % picture.columns, pr = r + i / picture.columns;
                if (pc >= b.columns || pr >= b.rows || b.At(pc, pr) != code::FirstPuzzlePiece + i ||
                    claimed[pr * b.columns + pc])
                    return fmt::format("the picture that starts at column {}, row {} lacks piece {} in its place",
                                       c + 1, r + 1, i);
                claimed[pr * b.columns + pc] = true;
            }
        }
    }
    return "";
}

/// Every column that pieces drop into leads down to its floor, so a vegetable dropped there can leave.
/// The floor is the lowest cell that is not a hole (the top cell when all below it are holes).
std::string VegetableProblem(const Board& b) {
    bool anyDrop = false;
    for (int c = 0; c < b.columns; ++c) {
        if (b.At(c, 0) == code::Hole || StopsAVegetable(b.At(c, 0))) continue;
        anyDrop = true;
        int floorRow = 0;
        for (int r = b.rows - 1; r >= 1; --r) {
            if (b.At(c, r) != code::Hole) {
                floorRow = r;
                break;
            }
        }
        for (int r = 0; r <= floorRow; ++r) {
            if (StopsAVegetable(b.At(c, r)))
                return fmt::format("column {} has a cell at row {} that a vegetable can never pass", c + 1, r + 1);
        }
    }
    return anyDrop ? "" : "no column takes a dropped piece";
}

/// A letter for each map code, and what it stands for.
struct Glyph {
    int code;
    char letter;
    const char* name;
};
constexpr Glyph kGlyphs[] = {
    {0, ' ', "hole"},
    {1, '.', "fruit"},
    {2, 'j', "juice"},
    {3, 'J', "jug"},
    {4, 'R', "ruby"},
    {5, 'c', "cherry"},
    {10, 'g', "glass 1"},
    {11, 'G', "glass 2"},
    {12, 'L', "glass 3"},
    {13, 'O', "bomb in glass"},
    {14, 'y', "juice in glass"},
    {15, 'Y', "jug in glass"},
    {20, 'b', "crate"},
    {21, 'w', "wall"},
    {22, 'W', "chained wall"},
    {23, 'X', "locked wall"},
    {25, 'F', "fruit box"},
    {26, 'i', "ice"},
    {27, 'o', "bomb"},
    {28, 'a', "angry ice"},
    {30, '0', "puzzle 0"},
    {31, '1', "puzzle 1"},
    {32, '2', "puzzle 2"},
    {33, '3', "puzzle 3"},
    {34, '4', "puzzle 4"},
    {35, '5', "puzzle 5"},
    {36, '6', "puzzle 6"},
    {37, '7', "puzzle 7"},
    {38, '8', "puzzle 8"},
    {41, 'f', "fan"},
    {42, 's', "fan switch"},
    {43, 'A', "angry fan"},
    {50, 'P', "pumpkin"},
    {51, 'V', "angry wall"},
    {52, 'S', "spider"},
    {53, 'N', "web"},
    {54, 'T', "angry stone"},
    {55, 'K', "red-back"},
    {56, 'M', "tarantula"},
    {57, 'm', "runner"},
    {58, 'h', "ghost"},
    {59, 'q', "witch"},
    {60, 'Q', "angry witch"},
    {61, 'k', "black ghost"},
    {62, 'H', "angry black ghost"},
    {63, 'C', "clam"},
    {64, 'e', "shell"},
    {65, 'r', "coral"},
    {66, '*', "star fish"},
    {67, 'Z', "sea horse"},
    {68, '?', "mystery crate"},
    {69, 'x', "crab"},
    {70, 'p', "puffer"},
    {71, 'B', "big puffer"},
};

}  // namespace

std::string Preview(const Board& board) {
    std::string text;
    std::set<int> used;
    for (int r = 0; r < board.rows; ++r) {
        text += "  |";
        for (int c = 0; c < board.columns; ++c) {
            const int at = board.At(c, r);
            const auto glyph =
                std::find_if(std::begin(kGlyphs), std::end(kGlyphs), [at](const Glyph& g) { return g.code == at; });
            text += glyph != std::end(kGlyphs) ? glyph->letter : '~';
            text += ' ';
            used.insert(at);
        }
        text += "|\n";
    }
    std::string legend;
    for (const Glyph& g : kGlyphs) {
        if (used.count(g.code) && g.code > 1)
            legend += fmt::format("{}{} {}", legend.empty() ? "" : ", ", g.letter, g.name);
    }
    if (!legend.empty()) text += "  " + legend + "\n";
    return text;
}

Board Board::Of(const levels::LevelRecord& record) {
    Board b;
    b.columns = record.fields.columnCount;
    b.rows = record.fields.rowCount;
    for (int r = 0; r < b.rows; ++r) {
        for (int c = 0; c < b.columns; ++c) b.codes.push_back(record.storedRows[r][c]);
    }
    return b;
}

Board Board::Mirrored() const {
    Board m = *this;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) m.codes[r * columns + c] = At(columns - 1 - c, r);
    }
    return m;
}

bool BoardFits(int columns, int rows) {
    const double halfHeight = kNarrowestAspect / kCameraDivisor * columns;
    // The camera looks at a quarter cell above the board's middle: half a row more room above than below.
    const double roomAbove = halfHeight - (rows - 0.5) / 2;
    const double roomBelow = halfHeight - (rows + 0.5) / 2;
    return roomAbove >= 2 * halfHeight * kHeaderShare && roomBelow >= 2 * halfHeight * kBannerShare;
}

void CheckBoards(const Rows& levels, Report& report) {
    std::map<std::string, int> seen;
    std::set<std::string> outlines;
    int designed = 0, symmetric = 0, busy = 0;
    bool whole = true;
    for (int n = 1; n < static_cast<int>(levels.size()); ++n) {
        const levels::LevelRecord* r = levels[n];
        if (!r) {
            whole = false;
            continue;
        }
        const levels::LevelDefinition& d = r->fields;
        const Board b = Board::Of(*r);
        ++designed;
        symmetric += IsSymmetric(b);
        busy += ObstacleKinds(b).size() > 3;
        outlines.insert(Outline(b));

        // A hint level teaches one thing; beside it the board shows at most one kind of obstacle the player knows.
        if (d.hint && ObstacleKinds(b).size() > 2)
            Break(report, n, "hint boards",
                  fmt::format("{} kinds of obstacle on a board that teaches one thing", ObstacleKinds(b).size()));
        if (!BoardFits(b.columns, b.rows))
            Break(report, n, "board fits",
                  fmt::format("{} rows on {} columns leave no room for the header and the banner", b.rows, b.columns));
        const int pieces = static_cast<int>(std::count_if(b.codes.begin(), b.codes.end(), HoldsAPiece));
        if (pieces > CascadeCount(d.fruitCount))
            Break(report, n, "cascades",
                  fmt::format("{} cells hold a piece where {} colours settle with at most {}", pieces, d.fruitCount,
                              CascadeCount(d.fruitCount)));
        const bool blocks = std::any_of(b.codes.begin(), b.codes.end(), IsBlockGoal);
        if (!d.scoreObjective && !blocks && d.vegetablesCount == 0 && d.puzzleIndexNumber == -1 &&
            d.levelTargetFish == -1)
            Break(report, n, "goals", "nothing to do: no score goal, blocker, vegetable, puzzle or fish");
        if (d.vegetablesCount > 0) {
            if (std::string problem = VegetableProblem(b); !problem.empty()) Break(report, n, "vegetables", problem);
        }
        if (d.puzzleIndexNumber != -1) {
            if (std::string problem = PuzzleProblem(b, d.puzzleIndexNumber); !problem.empty())
                Break(report, n, "puzzle", problem);
        }

        // The telling rows among themselves may repeat a board; every other board is new.
        for (const Board& look : {b, b.Mirrored()}) {
            auto it = seen.find(Key(look));
            if (it != seen.end() && !(IsTellingLevel(n) && IsTellingLevel(it->second))) {
                Break(report, n, "boards differ",
                      fmt::format("its board {} level {}'s", look == b ? "is" : "mirrors", it->second));
                break;
            }
        }
        seen.emplace(Key(b), n);

        const levels::LevelRecord* before = levels[n - 1];
        if (n > 1 && before && !(IsTellingLevel(n) && IsTellingLevel(n - 1))) {
            const Board a = Board::Of(*before);
            if (a.columns == b.columns && a.rows == b.rows) {
                int differing = 0;
                for (std::size_t i = 0; i < b.codes.size(); ++i) differing += a.codes[i] != b.codes[i];
                const int mirroredDiffering = [&] {
                    const Board m = a.Mirrored();
                    int k = 0;
                    for (std::size_t i = 0; i < b.codes.size(); ++i) k += m.codes[i] != b.codes[i];
                    return k;
                }();
                const int needed = std::max<int>(4, static_cast<int>(b.codes.size()) / 5);
                if (std::min(differing, mirroredDiffering) < needed)
                    Break(report, n, "neighbours differ",
                          fmt::format("only {} cells tell its board from level {}'s",
                                      std::min(differing, mirroredDiffering), n - 1));
            }
        }
    }
    if (whole && static_cast<int>(outlines.size()) < kOutlinesInAWholeFile)
        Break(report, -1, "outlines",
              fmt::format("{} different outlines where the levels want at least {}", outlines.size(),
                          kOutlinesInAWholeFile));
    report.notes.push_back(
        fmt::format("boards: {} played levels, {} symmetric, {} with more than three kinds of obstacle, {} outlines",
                    designed, symmetric, busy, outlines.size()));
}

}  // namespace workshop
