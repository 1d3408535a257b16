#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace app {

/// A named state of a screen or dialog that `snapshot --screen NAME` draws: the scene is loaded (at `level` when
/// it is not negative), left to settle, then `enter` brings it into the state (opens a dialog, presses a button)
/// and it settles again. Every scene is a state of its own name with nothing to enter.
struct ScreenState {
    std::string name;
    std::string scene;
    int level = -1;
    std::function<void(engine::Engine&)> enter;
    /// The state needs the kit's services up before its scene loads: the local kit server and the sample ads.
    bool withKit = false;
    /// The phone the game runs on for this state.
    engine::PlatformKind platform = engine::PlatformKind::Android;
    /// The phone shows this state in a view of its own, over the game: the game's picture stays its scene's.
    bool phoneView = false;
};

/// Every state, the scenes first in build order.
const std::vector<ScreenState>& ScreenStates();
const ScreenState* FindScreenState(std::string_view name);

/// Sets the level (and its chapter) as the chapter screen would before the play scene loads.
void ChooseLevel(int level);

}  // namespace app
