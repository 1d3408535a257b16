#pragma once

#include "engine/World.h"

namespace Menu {

/// Places the services that live from the start-up scene until the quit: the sound service with its clips,
/// the session counters and the free-ruby timer, which also saves the progress on quit. Each keeps its
/// object across scene loads; a later copy of the first two destroys itself.
void AddLongLivedServices(engine::World& world);

}  // namespace Menu
