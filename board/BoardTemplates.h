#pragma once

#include "engine/World.h"

namespace board {

/// Registers the board's own templates (pieces, blockers, effects and score text) under the names of
/// `BoardTemplates` and `PoolManager`'s defaults, drawn with the pictures of `BoardPictureNames`.
void RegisterBoardTemplates(engine::World& world);

/// Builds the play scene: camera, backdrop, the controller with its pool, and the header.
void BuildPlayScene(engine::World& world);

}  // namespace board
