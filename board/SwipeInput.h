#pragma once

#include "engine/Touch.h"

namespace board {

class GameManager;
class Level;

/// Reads the player's finger on the board: a press selects a piece, a drag of 3 pixels or more towards a
/// neighbour swaps the two, a release lets go.
class SwipeInput {
public:
    explicit SwipeInput(GameManager& manager) : manager(manager) {}

    /// The cell under a logical screen point: halves go to the lower cell.
    static void CellAt(engine::Vec2 screen, int& column, int& row);
    void Handle(const engine::Touch& touch);

    /// Fewest pixels a finger must move in one frame to count as a swipe.
    static constexpr float kSwipePixels = 3;

private:
    void Drag(Level& level, const engine::Touch& touch);

    GameManager& manager;
};

}  // namespace board
