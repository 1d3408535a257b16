#include <functional>

#include "app/AchievementWiring.h"
#include "app/ScreenStateRooms.h"
#include "engine/Preferences.h"
#include "levels/LevelFactory.h"
#include "meta/Achievements.h"
#include "screens/GuiAchievements.h"
#include "screens/MenuGui.h"

namespace app {

namespace {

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

}  // namespace

void AddAchievementStates(std::vector<ScreenState>& states) {
    states.push_back(
        {"LevelMenu/achievements", "LevelMenu", -1, [](engine::Engine& e) { OpenAchievementsList(e, 0); }});
    states.push_back({"LevelMenu/achievements-some", "LevelMenu", -1, [](engine::Engine& e) {
                          StoreSomeProgress(e);
                          OpenAchievementsList(e, 0);
                      }});
    states.push_back({"LevelMenu/achievements-end", "LevelMenu", -1, [](engine::Engine& e) {
                          StoreSomeProgress(e);
                          OpenAchievementsList(e, 1);
                      }});
    // On the iPhone the button hands over to the platform's own achievements view, signing in first; the game
    // opens no list of its own.
    states.push_back({"LevelMenu/achievements-iphone", "LevelMenu", -1,
                      [](engine::Engine& e) {
                          StoreSomeProgress(e);
                          OpenAchievementsList(e, 0);
                      },
                      true, engine::PlatformKind::IPhone, true});
    states.push_back({"LevelMenu/achievement-banner", "LevelMenu", -1,
                      [](engine::Engine& e) { PlaceAchievements(e).OnLevelFailed(1); }});
}

}  // namespace app
