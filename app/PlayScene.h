#pragma once

#include "engine/World.h"

namespace app {

/// The play scene "LevelGame": the board's templates and its scene, with the dialogs and creatures the
/// other rooms register.
void BuildPlayScene(engine::World& world);

}  // namespace app
