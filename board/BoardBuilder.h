#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace board {

class GameManager;

/// Builds the board from the level map, cell by cell, and rebuilds the pieces of a board without moves.
class BoardBuilder {
public:
    explicit BoardBuilder(GameManager& manager) : manager(manager) {}

    /// A routine of the controller: builds the board (false) or refills a board without moves (true).
    static engine::Routine Spawn(GameManager& manager, bool fruitsOnly);

    engine::Object* AddSprite(const std::string& spriteName, int col, int row, bool childStart);
    void addGlass(int column, int row, int health);
    void addBrick(int column, int row, int health);
    void addFruitBox(int column, int row);
    void addIce(int column, int row, bool angry);
    void addPuzzle(int column, int row, int index);

private:
    /// Places the cell's piece; `colour` forces the colour's index instead of drawing one.
    void PlacePiece(int column, int row, int code, int colour = -1);
    /// On a dealt board with no move, recolours two plain pieces so that one move exists, when the board's
    /// shape allows one without making a match. Boards of lanes one cell wide never get a move from the
    /// colour rule alone (no piece matches its left or lower neighbour), so without this they reshuffle
    /// until the level fails. True when the board has a move afterwards.
    bool DealAMove();
    void PlaceObjects(int column, int row, int code);
    engine::Object* Place(const std::string& templateName, int column, int row, float z, const std::string& name,
                          bool registerInObjectMap, bool childStart = false);
    GameManager& manager;
};

}  // namespace board
