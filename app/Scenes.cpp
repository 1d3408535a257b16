/*
 * Keeps one table of scene names and builders, from which the name list, the name check and the
 * registration with the world are all derived, so a new row reaches all three. StartGame and
 * OpenScene both check the name, wire the ads and register the scenes before they ask for one:
 * StartGame takes index 0, OpenScene the name it was given. The launch settings travel as an
 * engine service, stored by StartGame and read while the start-up scene is set up.
 */
#include "app/Scenes.h"

#include <algorithm>

#include "app/AchievementWiring.h"
#include "app/AdWiring.h"
#include "app/PlayScene.h"
#include "kit/samples/TestAds.h"
#include "kit/samples/TestAnalytics.h"
#include "kit/samples/TestDevice.h"
#include "kit/samples/TestSocial.h"
#include "kit/social/Authentication.h"
#include "screens/AccountScreens.h"
#include "screens/LoadingScreen.h"
#include "screens/MapScreens.h"
#include "screens/MenuGui.h"
#include "screens/RateUs.h"
#include "screens/SettingsWindow.h"
#include "screens/WoodPainter.h"

namespace app {

namespace {

namespace Samples = Kelvora::Quillmere::Samples;

struct SceneEntry {
    std::string name;
    engine::World::SceneBuilder build;
};

// The callback reads the settings from the engine's service, so they must be stored there before
// this scene is asked for. An empty sceneAfterStartUp leaves the nextScene the screen already has.
void BuildStartUpScene(engine::World& world) {
    Menu::BuildLoadingScene(world, [](Menu::LoadingScreen& screen) {
        const LaunchSettings& settings = engine::Engine::Current().Service<LaunchSettings>();
        if (!settings.sceneAfterStartUp.empty()) screen.nextScene = settings.sceneAfterStartUp;
        WireStartUpAds(screen.services);
        screen.services.initializeAchievements = InitializeAchievements;
        // The provider is made on the first ask, so a start that skips the wait never starts it.
        screen.services.socialLogInReady = [] {
            return Kelvora::Quillmere::Social::Authentication::Facebook().IsReady();
        };
    });
    AddAchievements(world);
}

void BuildMenuRoom(engine::World& world) {
    Menu::BuildMenuScene(world);
    Menu::AddAccountScreens(world);
}

/// A scene of the kit's test pages, drawn in the game's look over its backdrop.
template <void (*Build)(engine::World&, const Kelvora::Quillmere::Samples::PagePainter&)>
void BuildTestScene(engine::World& world) {
    Menu::BuildTestBackdrop(world);
    Build(world, Menu::WoodPainter());
}

// Build order: the start-up scene comes first; the kit's test scenes follow the game's.
const std::vector<SceneEntry>& Scenes() {
    // Loading must stay in front, because StartGame loads index 0. The other names are looked up
    // by their exact spelling, as the screen states do with LevelGame.
    static const std::vector<SceneEntry> scenes = {{"Loading", BuildStartUpScene},
                                                   {"LevelMenu", BuildMenuRoom},
                                                   {"Chapters", Menu::BuildChaptersScene},
                                                   {"LevelMap", Menu::BuildLevelMapScene},
                                                   {"LevelGame", BuildPlayScene},
                                                   {"TestDevice", BuildTestScene<Samples::BuildTestDeviceScene>},
                                                   {"TestAnalytics", BuildTestScene<Samples::BuildTestAnalyticsScene>},
                                                   {"TestAds", BuildTestScene<Samples::BuildTestAdsScene>},
                                                   {"TestSocial", BuildTestScene<Samples::BuildTestSocialScene>}};
    return scenes;
}

// For "Shop" this gives: there is no scene named "Shop" (there are: Loading LevelMenu and so on to
// TestSocial). It ends without a full stop, since the caller in main adds one.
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

// The match is exact and minds case: "LevelMap" is found, "levelmap" is not.
bool HasScene(std::string_view name) {
    const std::vector<std::string>& names = SceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void RegisterScenes(engine::World& world) {
    // The dialogs that more than one scene opens.
    Menu::RegisterRateUs(world);
    for (const SceneEntry& scene : Scenes()) world.RegisterScene(scene.name, scene.build);
}

bool StartGame(engine::Engine& engine, LaunchSettings settings, std::string& error) {
    // An empty name means no override and passes without a look-up. A wrong one is refused here,
    // before the engine is touched.
    if (!settings.sceneAfterStartUp.empty() && !HasScene(settings.sceneAfterStartUp)) {
        error = UnknownScene(settings.sceneAfterStartUp);
        return false;
    }
    engine.Service<LaunchSettings>() = std::move(settings);
    WireAds(engine);
    RegisterScenes(engine.Objects());
    return engine.Objects().LoadScene(0);
}

bool OpenScene(engine::Engine& engine, std::string_view name, std::string& error) {
    // Unlike in StartGame, an empty name is refused too, as no scene in the table has one.
    if (!HasScene(name)) {
        error = UnknownScene(name);
        return false;
    }
    WireAds(engine);
    RegisterScenes(engine.Objects());
    return engine.LoadScene(name);
}

}  // namespace app
