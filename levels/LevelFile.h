#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelDefinition.h"

namespace levels {

/// One level's row of the level file: every field but the grid, which stays as stored, top row first.
struct LevelRecord {
    LevelDefinition fields;                    // `map` is left empty
    std::vector<std::vector<int>> storedRows;  // rows from the top, codes from the left
};

/// The level file: a header of field names, then one tab-separated row per level, in ascending order of
/// level number. A row that breaks the format fails its own level, with an error naming the line and the
/// field; every other level still loads.
class LevelFile {
public:
    static constexpr int kLevelCount = 641;  // levels 0 to 640
    static constexpr std::string_view kResourcePath = "data/level-definitions.tsv";
    static constexpr std::string_view kFileName = "level-definitions.tsv";

    /// Reads the whole text. Problems are kept per level and also returned here, one sentence each.
    std::vector<std::string> Parse(std::string_view text);

    /// The record of a level, or null with the reason in `error`.
    const LevelRecord* Find(int number, std::string& error) const;

private:
    struct Entry {
        bool present = false;
        LevelRecord record;
        std::string error;  // not empty: the row is there but broken
    };
    Entry entries[kLevelCount];
    std::string fileError;  // the whole file is unusable
};

}  // namespace levels
