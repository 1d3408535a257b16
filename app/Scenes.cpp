#include "app/Scenes.h"

#include <algorithm>

#include "app/PlayScene.h"
#include "app/StartUpServices.h"
#include "screens/LoadingScreen.h"
#include "screens/MapScreens.h"
#include "screens/MenuGui.h"

namespace app {

namespace {

struct SceneEntry {
    std::string name;
    engine::World::SceneBuilder build;
};

void BuildStartUpScene(engine::World& world) {
    AddStartUpServices(world);
    Menu::BuildLoadingScene(world, [](Menu::LoadingScreen& screen) {
        const LaunchSettings& settings = engine::Engine::Current().Service<LaunchSettings>();
        if (!settings.sceneAfterStartUp.empty()) screen.nextScene = settings.sceneAfterStartUp;
    });
}

// Build order: the start-up scene comes first.
const std::vector<SceneEntry>& Scenes() {
    static const std::vector<SceneEntry> scenes = {{"Loading", BuildStartUpScene},
                                                   {"LevelMenu", Menu::BuildMenuScene},
                                                   {"Chapters", Menu::BuildChaptersScene},
                                                   {"LevelMap", Menu::BuildLevelMapScene},
                                                   {"LevelGame", BuildPlayScene}};
    return scenes;
}

std::string UnknownScene(std::string_view name) {
    std::string sentence = "there is no scene named \"" + std::string(name) + "\" (there are:";
    for (const std::string& known : SceneNames()) sentence += " " + known;
    return sentence + ")";
}

}  // namespace

const std::vector<std::string>& SceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const SceneEntry& scene : Scenes()) list.push_back(scene.name);
        return list;
    }();
    return names;
}

bool HasScene(std::string_view name) {
    const std::vector<std::string>& names = SceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void RegisterScenes(engine::World& world) {
    for (const SceneEntry& scene : Scenes()) world.RegisterScene(scene.name, scene.build);
}

bool StartGame(engine::Engine& engine, LaunchSettings settings, std::string& error) {
    if (!settings.sceneAfterStartUp.empty() && !HasScene(settings.sceneAfterStartUp)) {
        error = UnknownScene(settings.sceneAfterStartUp);
        return false;
    }
    engine.Service<LaunchSettings>() = std::move(settings);
    RegisterScenes(engine.Objects());
    return engine.Objects().LoadScene(0);
}

bool OpenScene(engine::Engine& engine, std::string_view name, std::string& error) {
    if (!HasScene(name)) {
        error = UnknownScene(name);
        return false;
    }
    RegisterScenes(engine.Objects());
    return engine.LoadScene(name);
}

}  // namespace app
