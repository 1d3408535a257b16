#pragma once

#include <string>

#include "levels/Grid.h"

namespace levels {

/// Everything a board needs to build one level, in the order the board model takes it. The catalogue
/// hands these out with the grid already turned the board's way up ([column, row], row 0 at the bottom)
/// and any assist for a struggling player applied.
struct LevelDefinition {
    int number = 0;
    MapGrid map;
    int columnCount = 0;
    int rowCount = 0;
    int targetScore = 0;
    int maxMoves = -1;   // -1: no move limit
    float seconds = -1;  // -1: no time limit
    int fruitCount = 6;  // colours in play, 3 to 6
    bool scoreObjective = false;
    int vegetablesCount = 0;
    int puzzleIndexNumber = -1;  // -1: no puzzle
    int bombs = 0;               // every n-th dropped piece is a bomb; 0: none
    int boomExplosionDelay = 7;  // the countdown each bomb starts with
    int timeBonus = 0;           // drop interval of time-bonus pieces; 0: none
    bool hint = false;
    int levelDifficulty = 5;
    int levelJuiceInterval = -1;
    int LevelJugInterval = -1;
    int levelTargetFish = -1;
    std::string puzzleReplacement;

    friend bool operator==(const LevelDefinition&, const LevelDefinition&) = default;
};

}  // namespace levels
