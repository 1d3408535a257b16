#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace board {

class Fruit;
class GameManager;

/// The swap of two pieces, the resolution of one best match per settled board with the specials it makes,
/// the score of each hit, and the combo praise.
class Resolver {
public:
    explicit Resolver(GameManager& manager) : manager(manager) {}

    /// A routine of the controller: swaps two neighbours, resolving or undoing the swap.
    static engine::Routine Swap(GameManager& manager, engine::Ref<Fruit> target, engine::Ref<Fruit> destination);
    /// Resolves the best match of the settled board; the number of runs resolved (0, 1 or 2).
    int findMatches();
    void addScore(int score, int col, int row);

private:
    void CountMove();
    void Praise(int combo);
    GameManager& manager;
};

}  // namespace board
