#pragma once

#include <string_view>

#include "engine/Object.h"

namespace board {

/// What a piece is charged with, beyond its colour.
namespace power {
inline constexpr int Plain = 0;
inline constexpr int Juice = 1;  // clears a row or a column
inline constexpr int Jug = 2;    // clears the block around it
inline constexpr int Ruby = 3;   // clears one colour
}  // namespace power

/// Object tags of pieces. A piece's colour is its tag; the six colours come from the fruit templates.
namespace tag {
inline constexpr std::string_view Ruby = "ruby";
inline constexpr std::string_view Cherries = "Cherries";
}  // namespace tag

/// A piece standing in a cell of the board. This is the part of it that the board model and its
/// searches read; the piece's behaviour (falling, powers, hits) lives with the rest of the play side.
class Fruit : public engine::Component {
public:
    int column = 0;  // the cell the piece belongs to; its drawn position moves towards it
    int row = 0;
    int _powerUp = power::Plain;  // NOLINT(bugprone-reserved-identifier): the stored power, read through powerUp()
    bool IsVegetable = false;
    bool isLanded = false;
    bool destroyed = false;  // leaving the board: hit, frozen or overgrown
    bool SwapMode = false;   // gliding through a swap

    int powerUp() const { return _powerUp; }
    std::string_view Tag() const { return GetObject().Tag(); }
    bool isCherry() const { return Tag() == tag::Cherries; }
    /// The piece carries a bomb countdown. Set by the bomb's own component when it is made.
    bool isBomb() const { return hasBomb; }
    void MarkBomb(bool bomb) { hasBomb = bomb; }

private:
    bool hasBomb = false;
};

}  // namespace board
