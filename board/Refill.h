#pragma once

namespace board {

class GameManager;

/// New pieces for the columns (with bombs, vegetables, specials and time bonuses by interval, and goal fish),
/// the idle hint, the reshuffle of a board without moves, and the ruby booster.
class Refill {
public:
    explicit Refill(GameManager& manager) : manager(manager) {}

    /// A board that reshuffles this many times without a move being made in between cannot be helped.
    static constexpr int kMaxReshufflesInARow = 5;

    void dropFruits();
    void dropFruit(int column);
    void onColumnLand(int columnNumber);
    /// The idle-hint timer, each frame in status Ready.
    void TickHint(float frameSeconds);
    void showHint();
    void OnRubyClick();

private:
    void KeepFishSwimming();
    GameManager& manager;
};

}  // namespace board
