#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScreenStates.h"
#include "engine/Engine.h"
#include "engine/World.h"

// The screen states of each room, gathered by ScreenStates(). For app/ alone.
namespace app {

/// The component `T` on the live object named `objectName`, or null.
template <class T>
T* FindOn(engine::Engine& engine, std::string_view objectName) {
    engine::Object* object = engine.Objects().FindByName(objectName);
    return object ? object->Get<T>() : nullptr;
}

/// The menu's account windows and the kit's sample pages over their test scenes.
void AddAccountStates(std::vector<ScreenState>& states);
/// The achievements list and banner over the main menu.
void AddAchievementStates(std::vector<ScreenState>& states);
/// The chapter screen and the level map over progress further on.
void AddMapStates(std::vector<ScreenState>& states);
/// The play scene's dialogs: hint, pause, the ways to fail, level complete, the boost offer, the rate prompt
/// and the shop.
void AddPlayStates(std::vector<ScreenState>& states);

}  // namespace app
