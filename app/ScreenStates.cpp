#include "app/ScreenStates.h"

#include <algorithm>

#include "app/AchievementWiring.h"
#include "app/Scenes.h"
#include "board/BoardAssets.h"
#include "board/GameManager.h"
#include "engine/Preferences.h"
#include "kit/samples/TestAnalytics.h"
#include "kit/samples/TestSocial.h"
#include "levels/LevelFactory.h"
#include "screens/AccountScreens.h"
#include "screens/GuiAchievements.h"
#include "screens/GuiObjectives.h"
#include "screens/MenuGui.h"
#include "screens/RateUs.h"
#include "screens/SettingsWindow.h"

namespace app {

namespace {

template <class T>
T* Find(engine::Engine& engine, std::string_view objectName) {
    engine::Object* object = engine.Objects().FindByName(objectName);
    return object ? object->Get<T>() : nullptr;
}

void OpenSettings(engine::Engine& engine) {
    if (auto* menu = Find<Menu::MenuGui>(engine, "MenuGui")) menu->OnSettingsClick();
}

Menu::SettingsUI* Settings(engine::Engine& engine) {
    return Find<Menu::SettingsUI>(engine, "Settings");
}

/// The menu's account windows and the kit's sample pages over their test scenes.
void AddAccountStates(std::vector<ScreenState>& states) {
    states.push_back({"Settings", "LevelMenu", -1, OpenSettings});
    states.push_back({"Settings-LogOut", "LevelMenu", -1, [](engine::Engine& engine) {
                          OpenSettings(engine);
                          if (auto* settings = Settings(engine)) settings->OnLogoutClick();
                      }});
    states.push_back({"Privacy", "LevelMenu", -1, [](engine::Engine& engine) {
                          OpenSettings(engine);
                          if (auto* settings = Settings(engine)) settings->OnAccountClick();
                      }});
    states.push_back({"Privacy-Delete", "LevelMenu", -1, [](engine::Engine& engine) {
                          OpenSettings(engine);
                          if (auto* settings = Settings(engine)) settings->OnAccountClick();
                          engine::Object* window = Settings(engine) ? Settings(engine)->PrivacyWindow() : nullptr;
                          if (auto* page = window ? window->Get<Menu::PrivacySettings>() : nullptr) {
                              page->OnShowConfirmClick();
                          }
                      }});
    states.push_back({"Leaderboard", "LevelMenu", -1, [](engine::Engine& engine) {
                          if (auto* menu = Find<Menu::MenuGui>(engine, "MenuGui")) menu->OnHighScoresClick();
                      }});
    states.push_back({"MoreGames", "LevelMenu", -1, [](engine::Engine& engine) {
                          if (auto* menu = Find<Menu::MenuGui>(engine, "MenuGui")) menu->OnMoreGamesClicked();
                      }});
    states.push_back({"Alert", "LevelMenu", -1,
                      [](engine::Engine& engine) { engine.Objects().Create("Alert").Add<Menu::Alert>(); }});
    using Kelvora::Quillmere::Samples::TestAnalytics;
    states.push_back({"TestAnalytics-MoreGames", "TestAnalytics", -1, [](engine::Engine& engine) {
                          if (auto* scene = Find<TestAnalytics>(engine, "TestAnalytics")) scene->MoreGames();
                      }});
    states.push_back({"TestAnalytics-Privacy", "TestAnalytics", -1, [](engine::Engine& engine) {
                          if (auto* scene = Find<TestAnalytics>(engine, "TestAnalytics")) scene->PrivacySettings();
                      }});
    states.push_back({"TestSocial-Leaderboard", "TestSocial", -1, [](engine::Engine& engine) {
                          using Kelvora::Quillmere::Samples::TestSocial;
                          if (auto* scene = Find<TestSocial>(engine, "TestSocial"))
                              scene->OnLeaderboardClick(TestSocial::LeaderboardKey());
                      }});
}

// ---- the play scene's ads, rewards and prompts ----

/// The objectives dialog sent away, as the play button does.
void PlayPastObjectives(engine::Engine& engine) {
    if (engine::Object* objectives = engine.Objects().FindWithTag(Menu::GuiObjectives::kTag)) {
        objectives->Get<Menu::GuiObjectives>()->PlayClicked();
    }
}

void OpenLevelComplete(engine::Engine& engine) {
    PlayPastObjectives(engine);
    engine.Objects().Instantiate(board::DialogTemplates{}.levelComplete, {});
}

/// The board paused or in the shop needs the board first: these wait for it to be ready.
void WhenReady(engine::Engine& engine, const std::function<void(board::GameManager&)>& then) {
    board::GameManager* manager = board::GameManager::getInstance();
    if (manager == nullptr) return;
    // The objectives are dismissed by the first entry; the board is built a second later.
    for (int i = 0; i < 200 && manager->GameStatus != board::GameManager::Status::Ready; ++i) engine.Step({});
    then(*manager);
}

void AddPlayAdStates(std::vector<ScreenState>& states) {
    // The offer is made to a player who has come this far, and is weighed as the dialog opens.
    states.push_back({"objectives-boost-offer", "LevelGame", 6,
                      [](engine::Engine& engine) {
                          levels::LevelFactory::Get().lastUnlockedLevel = 6;
                          engine.LoadScene("LevelGame");
                      },
                      true});
    states.push_back({"level-complete", "LevelGame", 1, OpenLevelComplete});
    states.push_back({"level-complete-rate-prompt", "LevelGame", 15, [](engine::Engine& engine) {
                          OpenLevelComplete(engine);
                          engine.Objects().Instantiate(Menu::RateUs::kTemplate, {});
                      }});
    states.push_back({"pause", "LevelGame", 1, [](engine::Engine& engine) {
                          PlayPastObjectives(engine);
                          WhenReady(engine, [](board::GameManager& manager) { manager.PauseGame(true); });
                      }});
    const auto shopAt = [](float elapsedSeconds) {
        return [elapsedSeconds](engine::Engine& engine) {
            PlayPastObjectives(engine);
            levels::LevelFactory::Get().RubyCountDown = elapsedSeconds;
            WhenReady(engine, [](board::GameManager& manager) { manager.OpenShop(); });
        };
    };
    states.push_back({"shop-counting", "LevelGame", 1, shopAt(305)});
    states.push_back({"shop-due", "LevelGame", 1, shopAt(700)});
}

// ---- the achievements over the main menu ----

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
    AddAccountStates(states);
    AddPlayAdStates(states);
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
