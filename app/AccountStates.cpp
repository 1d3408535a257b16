/*
 * Registers named screen states for the settings, privacy, leaderboard, more-games and alert views
 * over LevelMenu, and for two sample scenes. An entry pairs a scene with a function that later
 * receives the engine and brings up the view, mostly by calling the handlers of the screen object
 * found there. Where that object is not found, the function does nothing, so the scene stays as it
 * was. The deeper settings states replay the whole chain of clicks from the menu, one handler
 * after another.
 */
#include "app/ScreenStateRooms.h"
#include "kit/samples/TestAnalytics.h"
#include "kit/samples/TestSocial.h"
#include "screens/AccountScreens.h"
#include "screens/MenuGui.h"
#include "screens/SettingsWindow.h"

namespace app {

namespace {

// Shared first step of the settings, log-out and privacy states; the lookup runs at call time,
// against whatever scene is then loaded.
void OpenSettings(engine::Engine& engine) {
    if (auto* menu = FindOn<Menu::MenuGui>(engine, "MenuGui")) menu->OnSettingsClick();
}

// May be null, so callers test the result before using it.
Menu::SettingsUI* Settings(engine::Engine& engine) {
    return FindOn<Menu::SettingsUI>(engine, "Settings");
}

}  // namespace

// Only appends to the list. The stored functions capture nothing, so they stay valid after this
// returns.
void AddAccountStates(std::vector<ScreenState>& states) {
    states.push_back({"LevelMenu/settings", "LevelMenu", -1, OpenSettings});
    states.push_back({"LevelMenu/settings-log-out", "LevelMenu", -1, [](engine::Engine& engine) {
                          OpenSettings(engine);
                          // Looked up after OpenSettings, so that a window brought up by that
                          // click can be found.
                          if (auto* settings = Settings(engine)) settings->OnLogoutClick();
                      }});
    states.push_back({"LevelMenu/privacy", "LevelMenu", -1, [](engine::Engine& engine) {
                          OpenSettings(engine);
                          if (auto* settings = Settings(engine)) settings->OnAccountClick();
                      }});
    states.push_back({"LevelMenu/privacy-delete", "LevelMenu", -1, [](engine::Engine& engine) {
                          OpenSettings(engine);
                          if (auto* settings = Settings(engine)) settings->OnAccountClick();
                          // PrivacyWindow is asked for only after OnAccountClick has run. A
                          // missing settings object, window or page each ends the chain quietly,
                          // leaving the confirmation unopened.
                          engine::Object* window = Settings(engine) ? Settings(engine)->PrivacyWindow() : nullptr;
                          if (auto* page = window ? window->Get<Menu::PrivacySettings>() : nullptr) {
                              page->OnShowConfirmClick();
                          }
                      }});
    states.push_back({"LevelMenu/leaderboard", "LevelMenu", -1, [](engine::Engine& engine) {
                          if (auto* menu = FindOn<Menu::MenuGui>(engine, "MenuGui")) menu->OnHighScoresClick();
                      }});
    states.push_back({"LevelMenu/more-games", "LevelMenu", -1, [](engine::Engine& engine) {
                          if (auto* menu = FindOn<Menu::MenuGui>(engine, "MenuGui")) menu->OnMoreGamesClicked();
                      }});
    // With the local kit server: the page that came, the rows with their pictures.
    states.push_back({"LevelMenu/leaderboard-rows", "LevelMenu", -1,
                      [](engine::Engine& engine) {
                          // Same click as LevelMenu/leaderboard; the entries differ in name and in
                          // the trailing true.
                          if (auto* menu = FindOn<Menu::MenuGui>(engine, "MenuGui")) menu->OnHighScoresClick();
                      },
                      true});
    states.push_back({"LevelMenu/more-games-rows", "LevelMenu", -1,
                      [](engine::Engine& engine) {
                          if (auto* menu = FindOn<Menu::MenuGui>(engine, "MenuGui")) menu->OnMoreGamesClicked();
                      },
                      true});
    // Creates the alert directly, so this state needs no MenuGui.
    states.push_back({"LevelMenu/alert", "LevelMenu", -1,
                      [](engine::Engine& engine) { engine.Objects().Create("Alert").Add<Menu::Alert>(); }});
    using Kelvora::Quillmere::Samples::TestAnalytics;
    states.push_back({"TestAnalytics/more-games", "TestAnalytics", -1, [](engine::Engine& engine) {
                          if (auto* scene = FindOn<TestAnalytics>(engine, "TestAnalytics")) scene->MoreGames();
                      }});
    states.push_back({"TestAnalytics/privacy", "TestAnalytics", -1, [](engine::Engine& engine) {
                          if (auto* scene = FindOn<TestAnalytics>(engine, "TestAnalytics")) scene->PrivacySettings();
                      }});
    states.push_back({"TestSocial/leaderboard", "TestSocial", -1, [](engine::Engine& engine) {
                          using Kelvora::Quillmere::Samples::TestSocial;
                          // The key comes from the sample's own static function, so no copy here
                          // can drift from it.
                          if (auto* scene = FindOn<TestSocial>(engine, "TestSocial"))
                              scene->OnLeaderboardClick(TestSocial::LeaderboardKey());
                      }});
}

}  // namespace app
