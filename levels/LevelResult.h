#pragma once

namespace levels {

/// The best result of one completed level.
struct LevelResult {
    int levelNumber = 0;
    int score = 0;
    int stars = 0;    // 1 to 3 for a completed level
    int seconds = 0;  // whole seconds left on the clock, -1 on a level without a time limit

    friend bool operator==(const LevelResult&, const LevelResult&) = default;
};

}  // namespace levels
