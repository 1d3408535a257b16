/*
 * Turns finger touches into piece selection and swaps. A press stores the piece under it in
 * manager.selectedFruit, and later touches measure their frame's movement against that piece to
 * pick a neighbour. The class keeps no gesture state of its own: the selection and the swap flags
 * live in the GameManager.
 */
#include "board/SwipeInput.h"

#include <cmath>

#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/Sprite.h"

namespace board {

void SwipeInput::CellAt(engine::Vec2 screen, int& column, int& row) {
    engine::Vec3 world{screen.x, screen.y, 0};
    if (engine::Camera* camera = engine::Camera::Main()) world = camera->ScreenToWorld(screen);
    // Cells are centred on whole coordinates, so 2.6 gives ceil(2.1) = 3, while the exact half 2.5
    // gives ceil(2.0) = 2.
    column = static_cast<int>(std::ceil(world.x - 0.5f));
    row = static_cast<int>(std::ceil(world.y - 0.5f));
}

void SwipeInput::Handle(const engine::Touch& touch) {
    Level* level = manager.getLevel();
    if (level == nullptr) return;
    if (touch.phase == engine::TouchPhase::Began) {
        int column = 0;
        int row = 0;
        CellAt(touch.position, column, row);
        Fruit* piece = level->getFruitAtLocation(column, row);
        if (piece && level->AllFruitsLanded() && !piece->isLocked() && !piece->destroyed &&
            piece->GetObject().ActiveInHierarchy()) {
            manager.selectedFruit = piece;
            piece->SetSelected(true);
        }
        return;
    }
    // A release still counts the movement of its own frame, so a flick that lifts as it moves swaps too.
    Drag(*level, touch);
    if (touch.phase == engine::TouchPhase::Ended) {
        if (Fruit* selected = manager.selectedFruit.Get()) selected->SetSelected(false);
        manager.selectedFruit.Reset();
    }
}

void SwipeInput::Drag(Level& level, const engine::Touch& touch) {
    Fruit* selected = manager.selectedFruit.Get();
    if (selected == nullptr || selected->destroyed || !selected->GetObject().ActiveInHierarchy()) return;
    const float dx = touch.deltaPosition.x;
    const float dy = touch.deltaPosition.y;
    if (std::abs(dx) < kSwipePixels && std::abs(dy) < kSwipePixels) return;
    int stepColumn = 0;
    int stepRow = 0;
    // An exact diagonal, such as 5 by 5 pixels, names no neighbour and is ignored; 5 by 4 goes
    // sideways.
    if (std::abs(dx) > std::abs(dy)) {
        stepColumn = dx > 0 ? 1 : -1;
    } else if (std::abs(dy) > std::abs(dx)) {
        stepRow = dy > 0 ? -1 : 1;  // the screen's y grows downwards, the board's upwards
    } else {
        return;
    }
    const int c = selected->column + stepColumn;
    const int r = selected->row + stepRow;
    if (level.IsCellLocked(c, r)) return;
    Fruit* partner = level.getFruitAtLocation(c, r);
    if (partner == nullptr) return;
    // Restarted as soon as the drag points at a real piece, even if the swap is then refused.
    manager.hintCounter = 0;
    if (level.AllFruitsLanded() && !partner->isLocked() && !manager.isSwapping && !manager.SwapRunning()) {
        // Raised before swapFruit, so that a later frame of the same drag fails the test above
        // while the flag is up.
        manager.isSwapping = true;
        manager.swapFruit(selected, partner);
    }
}

}  // namespace board
