#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace board {

class Level;

/// The wooden frame that runs round the board's outline: a strip along every cell side that faces a hole or
/// the grid's edge, a rounded corner where the outline turns outward and a turned one where it turns inward.
/// Cells are a unit apart, centred on their column and row, row 0 at the bottom.
enum class FramePieceKind { Edge, Corner, InnerCorner };

struct FramePiece {
    FramePieceKind kind;
    engine::Vec2 position;  // the piece's centre, in cells
    float rotationDegrees;  // counter-clockwise from the drawing as baked
};

/// How far the frame stands out from the cells, in cells, for a board this many columns wide. The camera shows
/// the board's width and about an eightieth of it beyond each side, so a frame of a hundredth of the width stays on
/// screen and keeps the same thickness on every board.
float FrameThickness(int columns);

/// The pieces round every island of cells; `isCell` answers for the cells of the grid. Strips are one cell long
/// and `thickness` deep, corners `thickness` square.
std::vector<FramePiece> LayFrame(int columns, int rows, float thickness, const std::function<bool(int, int)>& isCell);

/// Spawns the level's frame once, as sprites behind the pieces and in front of the backdrop. They are tagged
/// with the cell backgrounds so that clearing the board takes them too.
void SpawnBoardFrame(const Level& level);

}  // namespace board
