#pragma once
// What every creature needs from the board, in the words the creatures use.

#include <string>

#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace creatures {

/// The level's difficulty d divided by 4, truncated toward zero, as every difficulty rule here takes it.
inline int Quarter(int difficulty) {
    return difficulty / 4;
}

/// The live board controller, as every creature takes it when it is made.
engine::Ref<board::GameManager> Controller();

/// The board is in play: timers act only then.
inline bool BoardReady(const board::GameManager* manager) {
    return manager != nullptr && manager->GameStatus == board::GameStatusList::Ready;
}

/// A creature changed which pieces the player can move (it locked, froze or replaced one). A settled board
/// left without a move is reshuffled at once (or ends, when clogged), rather than leaving the player facing a
/// dead board until its hint timer runs out. Nothing else happens: no match is resolved and no hint is reset.
void BoardChanged(board::GameManager& manager);

/// The piece on a cell that a creature has just covered with a brick or a pumpkin leaves for the pool. A piece
/// already popping is left to its own routine, which pools it: pooling it here as well would let that routine
/// later clear the slot of whichever piece the pool hands out next.
void TakeUnder(board::Fruit& fruit);

/// A random integer in [low, high) from the game's stream.
int RandomIn(int low, int high);

/// Makes an effect of a template at a position; nothing when the template is missing.
void MakeEffect(board::GameManager& manager, const std::string& templateName, engine::Vec3 position);

/// Whether something may be dropped on a cell: it must be on the board and hold no other blocker (a fruit on
/// glass has its glass there, and a drop over it would lose the glass while it still counts as a goal).
bool CanDropOn(board::Level& level, int column, int row);

/// Empties a creature's `GhostMap` cell, but only while the cell still names that creature.
void LeaveGhostCell(board::Level& level, int column, int row, const engine::Object& creature);

/// The neighbour fruit a stepping creature (ghost, crab, puffer fish) moves onto from (column, row): left,
/// right, below and above, shuffled; a fruit that is there, unlocked, not leaving and free of creatures, and
/// not the cell it came from unless that is the only way. Null: it stays.
board::Fruit* ChooseNeighbour(board::Level& level, int column, int row, int lastColumn, int lastRow);

/// Game-clock times that all creatures of a kind share, for the life of the process.
struct SharedClocks {
    double lastCoralSpreadSeconds = 0;
    double lastPufferBirthSeconds = 0;
    double lastSeaHorseBreedingSeconds = 0;
};
SharedClocks& Clocks();

/// The engine's fixed-step game clock, which runs on across levels.
double GameClockSeconds();

/// The smoothed time of the frame being run.
float FrameSeconds();

/// The hitting piece is a juice or a jug: the only hits some blockers yield to.
bool IsSpecialHit(const board::Fruit* hitter);

}  // namespace creatures
