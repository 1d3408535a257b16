#include "app/ScreenStates.h"

#include <algorithm>

#include "app/Scenes.h"
#include "board/BoardAssets.h"
#include "board/GameManager.h"
#include "levels/LevelFactory.h"
#include "screens/GuiObjectives.h"
#include "screens/RateUs.h"

namespace app {

namespace {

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

std::vector<ScreenState> MakeStates() {
    std::vector<ScreenState> states;
    for (const std::string& scene : SceneNames()) states.push_back({scene, scene, -1, {}});
    // Each room's dialog states follow, one block a room.
    AddPlayAdStates(states);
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
