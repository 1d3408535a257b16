#pragma once

#include "engine/Ref.h"

namespace board {

class GameManager;
class PoolManager;

/// What the board keeps for the whole run of the program, held by the running engine.
struct BoardStatics {
    int nextFruitId = 0;
    /// Flipped by every juice: blasts alternate between vertical and horizontal, across levels.
    bool verticalHitDirect = false;
    /// Fixed-step time of the last freeze by any ice cube.
    double lastFreezeTime = 0;
    engine::Ref<GameManager> manager;
    engine::Ref<PoolManager> pool;
};

BoardStatics& Statics();

}  // namespace board
