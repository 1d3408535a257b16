#pragma once

#include <string>

#include "engine/Object.h"

namespace board {

class Fruit;
class GameManager;

/// Where a creature or a board object stands, told to its `HitRule` right after the board makes it, before
/// its first frame.
struct Placement {
    int column = 0;
    int row = 0;
    /// The board's name for what is placed ("Ghost", "AngryWitch", "PuffFish", "RunningTarantula", "Coral" ...).
    std::string name;
    bool childStart = false;
    /// Starting health where the board sets one (a coral grown over a piece starts at 1); 0 otherwise.
    int health = 0;
};

/// How a creature, or any blocker the board does not know by type, answers the board's hits. The creatures
/// derive from it and keep their own conditions (some only yield to a juice or a jug) and sounds; the board
/// calls it only through `HitBlock` and `HitGhosts`.
class HitRule : public engine::Component {
public:
    /// Hit in its `ObjectMap` cell by `hitter` (null when no piece caused it).
    virtual void OnBlockHit(GameManager& manager, Fruit* hitter) {}
    /// Hit in its `GhostMap` cell by a juice or jug blast.
    virtual void OnGhostHit(GameManager& manager) {}
    virtual void OnPlaced(const Placement& placement) {}
};

/// Marks a blocker or creature that is also hit when a piece next to it is destroyed.
class BrickHelper : public engine::Component {};

}  // namespace board
