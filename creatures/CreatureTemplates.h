#pragma once

#include "engine/World.h"

namespace creatures {

/// Registers the template of every creature under the names the board places them by (`BoardTemplates`),
/// with their effects. The board reaches them only through their hit rules.
void RegisterCreatureTemplates(engine::World& world);

}  // namespace creatures
