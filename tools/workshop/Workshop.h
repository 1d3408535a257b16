#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelFile.h"

namespace workshop {

/// A board as the player sees it: the declared part of the stored grid, top row first.
struct Board {
    int columns = 0;
    int rows = 0;
    std::vector<int> codes;  // row by row from the top, each row from the left

    static Board Of(const levels::LevelRecord& record);
    int At(int column, int storedRow) const { return codes[storedRow * columns + column]; }
    Board Mirrored() const;
    bool operator==(const Board&) const = default;
};

/// One broken rule, tied to a level where it belongs to one.
struct Finding {
    int level = -1;  // -1: the file or a chapter as a whole
    std::string rule;
    std::string detail;
};

struct Report {
    std::vector<Finding> broken;
    std::vector<std::string> notes;  // what the designer wants to see while the file grows: means, counts
    int designedLevels = 0;
};

struct Options {
    bool requireEveryLevel = false;  // a missing row is broken, not merely still to design
};

/// Reads the text through the game's own reader and checks every rule the levels keep.
Report CheckLevelText(std::string_view text, const Options& options = {});

// The parts of the check, for the tests. `levels` holds the present rows by number (null where absent).
using Rows = std::vector<const levels::LevelRecord*>;
void CheckRows(const Rows& levels, Report& report);
void CheckChapters(const Rows& levels, Report& report);
void CheckFirstAppearances(const Rows& levels, Report& report);
void CheckBoards(const Rows& levels, Report& report);

/// Whether a board of this size leaves room for the header above it and the ad banner below it on the
/// widest screen the camera allows for.
bool BoardFits(int columns, int rows);

/// The board drawn in text, a letter a cell, with the legend of the letters it uses below it.
std::string Preview(const Board& board);

/// The levels whose rows are fixed by design and stand as they are.
bool IsTellingLevel(int number);

}  // namespace workshop
