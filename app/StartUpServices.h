#pragma once

#include "engine/World.h"

namespace app {

/// The services that live from the start-up scene on and survive every scene change: the sound service with
/// its clips and the session counters.
void AddStartUpServices(engine::World& world);

}  // namespace app
