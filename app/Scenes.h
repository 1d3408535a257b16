#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/World.h"

namespace app {

/// What the command line hands on to the game.
struct LaunchSettings {
    std::string apiEndpoint;        // the kit's web API; empty: the kit's own default
    std::string sceneAfterStartUp;  // opened after start-up in place of the main menu; empty: the main menu
};

/// The scenes of the game by name, in build order; the first is the start-up scene.
const std::vector<std::string>& SceneNames();
bool HasScene(std::string_view name);

/// Registers every scene of the game with the world, in build order.
void RegisterScenes(engine::World& world);

/// Starts the game in `engine`: the scenes registered, the settings kept as a service for the start-up screen,
/// and the start-up scene asked for. False with a sentence in `error` when the settings name no scene.
bool StartGame(engine::Engine& engine, LaunchSettings settings, std::string& error);

/// Registers the scenes and asks for `name` alone, with no start-up before it (snapshot). False with a sentence
/// in `error` for an unknown name.
bool OpenScene(engine::Engine& engine, std::string_view name, std::string& error);

}  // namespace app
