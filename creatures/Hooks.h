#pragma once

#include <functional>

namespace creatures {

/// What the creatures tell the rest of the game, handed in by the program. Empty hooks do nothing.
struct CreatureHooks {
    /// A ghost was busted (the achievements count them).
    std::function<void()> OnGhostBust;
};

/// The hooks of the running engine.
CreatureHooks& Hooks();

}  // namespace creatures
