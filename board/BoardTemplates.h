#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/World.h"

namespace board {

/// Registers the board's own templates (pieces, blockers, effects and score text) under the names of
/// `BoardTemplates` and `PoolManager`'s defaults, drawn with the pictures of `BoardPictureNames`.
void RegisterBoardTemplates(engine::World& world);

/// A material that shows the whole of a picture.
engine::Material Picture(const std::string& name);

/// Gives an object that a template builds its sprite: the picture, `size` world units across.
engine::SpriteRenderer& Sprite(engine::Object& o, const std::string& picture, engine::Vec2 size = {1, 1});

/// Builds the play scene: camera, backdrop, the controller with its pool, and the header.
void BuildPlayScene(engine::World& world);

}  // namespace board
