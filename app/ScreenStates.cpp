#include "app/ScreenStates.h"

#include <algorithm>

#include "app/AchievementWiring.h"
#include "app/Scenes.h"
#include "engine/Preferences.h"
#include "levels/LevelFactory.h"
#include "screens/GuiAchievements.h"
#include "screens/MenuGui.h"

namespace app {

namespace {

// The achievements over the main menu.

/// The tracker as start-up leaves it, over whatever progress is stored now.
meta::Achievements& PlaceAchievements(engine::Engine& engine) {
    levels::LevelFactory::Get().LoadGameData();
    meta::Achievements& tracker = AddAchievements(engine.Objects());
    tracker.Initialize();
    return tracker;
}

/// A player some way in: sixty levels of three stars, five achievements won, ghosts and angry ice counted.
void StoreSomeProgress(engine::Engine& engine) {
    levels::LevelFactory& factory = levels::LevelFactory::Get();
    factory.LoadGameData();
    for (int level = 1; level <= 60; ++level) factory.SaveLevelResult({level, 24000 + 150 * level, 3, -1}, false);
    engine::Preferences& prefs = engine.Prefs();
    for (const char* key : {"RubyMaster", "MasterOfDisaster", "MatchHero", "EasyRunner", "EarlyBird"})
        prefs.SetFloat(meta::Achievements::StoredKey(key), 100);
    prefs.SetFloat(meta::Achievements::StoredKey("GhostBuster"), 151);
    prefs.SetFloat(meta::Achievements::StoredKey("IceSmasher"), 120);
}

void OpenAchievementsList(engine::Engine& engine, float scrollToShare) {
    PlaceAchievements(engine);
    engine::Object* menuObject = engine.Objects().FindByName("MenuGui");
    Menu::MenuGui* menu = menuObject ? menuObject->Get<Menu::MenuGui>() : nullptr;
    if (menu) menu->OnAchievementsClick();
    if (scrollToShare <= 0) return;
    // Held down the arrow key, as a player on a keyboard would scroll.
    const int frames = static_cast<int>(scrollToShare * 150);
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::KeyDown;
    down.key = engine::Key::Down;
    engine.Step({down});
    for (int i = 0; i < frames; ++i) engine.Step({});
    engine::InputEvent up = down;
    up.type = engine::InputEvent::Type::KeyUp;
    engine.Step({up});
}

void AddAchievementStates(std::vector<ScreenState>& states) {
    states.push_back({"Achievements", "LevelMenu", -1, [](engine::Engine& e) { OpenAchievementsList(e, 0); }});
    states.push_back({"AchievementsSome", "LevelMenu", -1, [](engine::Engine& e) {
                          StoreSomeProgress(e);
                          OpenAchievementsList(e, 0);
                      }});
    states.push_back({"AchievementsEnd", "LevelMenu", -1, [](engine::Engine& e) {
                          StoreSomeProgress(e);
                          OpenAchievementsList(e, 1);
                      }});
    states.push_back(
        {"AchievementBanner", "LevelMenu", -1, [](engine::Engine& e) { PlaceAchievements(e).OnLevelFailed(1); }});
}

std::vector<ScreenState> MakeStates() {
    std::vector<ScreenState> states;
    for (const std::string& scene : SceneNames()) states.push_back({scene, scene, -1, {}});
    // Each room's dialog states follow, one block a room.
    AddAchievementStates(states);
    return states;
}

}  // namespace

const std::vector<ScreenState>& ScreenStates() {
    static const std::vector<ScreenState> states = MakeStates();
    return states;
}

const ScreenState* FindScreenState(std::string_view name) {
    const std::vector<ScreenState>& states = ScreenStates();
    auto found = std::find_if(states.begin(), states.end(), [name](const ScreenState& s) { return s.name == name; });
    return found == states.end() ? nullptr : &*found;
}

void ChooseLevel(int level) {
    using levels::LevelFactory;
    LevelFactory& factory = LevelFactory::Get();
    factory.CurrentLevel = level;
    factory.CurrentChapter = level <= LevelFactory::Ch1Levels                             ? 1
                             : level <= LevelFactory::Ch1Levels + LevelFactory::Ch2Levels ? 2
                                                                                          : 3;
}

}  // namespace app
