/*
 * Looks up the hooks as a service of the current engine.
 */
#include "creatures/Hooks.h"

#include "engine/Engine.h"

namespace creatures {

CreatureHooks& Hooks() {
    return engine::Engine::Current().Service<CreatureHooks>();
}

}  // namespace creatures
