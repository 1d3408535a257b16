#include "app/Scenes.h"

#include "app/LoadingScene.h"

namespace app {

namespace {

class RunningGame : public Game {
public:
    RunningGame(engine::Engine& engine, LaunchSettings settings) : settings(std::move(settings)), scene(engine) {}
    host::IOverlay& Overlay() override { return scene; }
    const LaunchSettings& Settings() const override { return settings; }

private:
    LaunchSettings settings;
    LoadingScene scene;
};

}  // namespace

const std::vector<std::string>& SceneNames() {
    static const std::vector<std::string> names = {"Loading"};
    return names;
}

std::unique_ptr<Game> StartGame(engine::Engine& engine, LaunchSettings settings, std::string_view sceneName,
                                std::string& error) {
    if (!sceneName.empty() && sceneName != "Loading") {
        error = "there is no scene named \"" + std::string(sceneName) + "\"";
        return nullptr;
    }
    return std::make_unique<RunningGame>(engine, std::move(settings));
}

}  // namespace app
