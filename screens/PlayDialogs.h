#pragma once

#include "engine/World.h"

namespace Menu {

/// Registers the dialogs that the board controller opens, under the template names it asks for.
void RegisterPlayDialogs(engine::World& world);

}  // namespace Menu
