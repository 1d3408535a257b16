#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "host/Overlay.h"

namespace app {

/// What the command line hands on to the game.
struct LaunchSettings {
    std::string apiEndpoint;  // the kit's web API; empty: the kit's own default
};

/// The scenes of the game by name, in build order; the first is the start-up scene.
const std::vector<std::string>& SceneNames();

/// The running game on top of the engine: the scene list wired in and one scene open.
class Game {
public:
    virtual ~Game() = default;
    /// What the hosts step and draw over the engine.
    virtual host::IOverlay& Overlay() = 0;
    virtual const LaunchSettings& Settings() const = 0;
};

/// Starts the game in `engine` with `sceneName` open (empty: the start-up scene); null with a sentence in
/// `error` when no scene has that name.
std::unique_ptr<Game> StartGame(engine::Engine& engine, LaunchSettings settings, std::string_view sceneName,
                                std::string& error);

}  // namespace app
