#pragma once

#include <optional>
#include <string>

#include "board/GameManager.h"
#include "board/HitRule.h"
#include "engine/Ref.h"

namespace board {
class Fruit;
class Level;
}  // namespace board

namespace creatures {

/// How a creature that lasts several hits shows one: its sounds at one volume, and the pulse of a hit it
/// survives (frames swelling by an amount a frame).
struct HitFeel {
    const std::string& hitSound;
    const std::string& killSound;
    float volume = 1;
    int pulseFrames = 0;
    float pulseAmount = 0;
};

/// What a hit did to a creature that lasts several hits.
enum class HitOutcome {
    /// No board is in play: nothing happened.
    NoBoard,
    /// It lost one health and lives on.
    Survived,
    /// The hit was its last; its kill sound played, and its caller ends it with `Die`.
    Last,
};

/// What every creature and every blocker a creature makes shares: the cell it stands on, which the board
/// tells it when it places it (and a creature that makes another sets by hand), and the board controller,
/// taken when it is made. A kind that reads more of its placement, or does more when made, overrides the hook
/// and calls this one first.
class Creature : public board::HitRule {
public:
    int column = 0;
    int row = 0;

    void OnPlaced(const board::Placement& placement) override;

protected:
    /// A frame of a sprite sheet: ⌊index⌋ of a sheet of columns × rows, counted along the top row first.
    struct SheetFrame {
        float index = 0;
        float columns = 1;
        float rows = 1;
    };

    /// Takes the board controller and shows the creature's first sheet frame: a creature is often made in the
    /// middle of a frame, by a routine or a timer, and is drawn before its first update.
    void OnCreate() override;

    /// The sheet frame the creature shows now; none for a creature without a sheet, or while it shows a
    /// material that is not one.
    virtual std::optional<SheetFrame> Sheet() const { return std::nullopt; }
    /// Shows `Sheet` on the creature's sprite. Every sheet creature calls it each frame and wherever its frame
    /// or its material changes between frames.
    void ShowSheet();

    /// The health-then-die rule: a hit it survives costs one health, plays the hit sound and pulses; the last
    /// plays the kill sound and leaves the ending to the caller, which may have more to tell first.
    HitOutcome TakeHit(int& health, const HitFeel& feel);
    /// Moves its booking in the board's `GhostMap` from its cell to the target's: the cell it leaves is
    /// remembered as its last one (only while it still names this creature is it emptied), and the new one is
    /// booked before it travels, so that no other creature picks the same cell.
    void Book(board::Level& level, const board::Fruit& target);
    /// The end of a creature over its cell: its destroy effect where it stands, its cell left, its object gone.
    void Die(const std::string& destroyEffect);

    engine::Ref<board::GameManager> manager;
    /// The cell it stood on before its last move; -1 before it has moved.
    int lastColumn = -1;
    int lastRow = -1;
};

}  // namespace creatures
