#include <functional>
#include <utility>

#include "app/ScreenStateRooms.h"
#include "board/BoardAssets.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "levels/LevelFactory.h"
#include "screens/GuiHints.h"
#include "screens/GuiLevelComplete.h"
#include "screens/GuiMissionFailed.h"
#include "screens/GuiNoLives.h"
#include "screens/GuiObjectives.h"
#include "screens/RateUs.h"

namespace app {

namespace {

using Status = board::GameManager::Status;

/// Steps the game until `done` holds or `seconds` of game time have gone; whether it held.
bool StepUntil(engine::Engine& engine, const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / engine::Engine::kStepSeconds); ++i) {
        if (done()) return true;
        engine.Step({});
    }
    return done();
}

/// The hint card, when one is up, closed with its button as a player closes it.
void CloseHint(engine::Engine& engine) {
    if (auto* hints = FindOn<Menu::GuiHints>(engine, board::DialogTemplates{}.hints)) hints->Close();
}

/// The objectives passed with their play button; the controller, or null.
board::GameManager* PassObjectives(engine::Engine& engine) {
    if (engine::Object* o = engine.Objects().FindWithTag(Menu::GuiObjectives::kTag)) {
        if (auto* objectives = o->Get<Menu::GuiObjectives>()) objectives->PlayClicked();
    }
    return board::GameManager::getInstance();
}

/// Past the objectives and the hint card, until the board takes moves and its pieces have landed.
board::GameManager* PlayBoard(engine::Engine& engine) {
    board::GameManager* manager = PassObjectives(engine);
    if (manager == nullptr) return nullptr;
    StepUntil(
        engine,
        [&] {
            CloseHint(engine);
            board::Level* level = manager->getLevel();
            return manager->Playing() && level != nullptr && level->AllFruitsLanded();
        },
        15);
    return manager;
}

/// The level's blocks broken as matches over them would break them, a round of hits at a time, until none is
/// left; whether none is.
bool BreakBlocks(engine::Engine& engine, board::GameManager& manager, board::Level& level) {
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds && level.getBlocksLeft() > 0; ++round) {
        for (int column = 0; column < level.GetColumns(); ++column) {
            for (int row = 0; row < level.GetRows(); ++row) {
                manager.HitBlock(level.getFruitAtLocation(column, row), column, row, true);
            }
        }
        StepUntil(engine, [&] { return manager.Playing() && level.AllFruitsLanded(); }, 3);
    }
    return level.getBlocksLeft() == 0;
}

/// The level won as a player wins it: its blocks broken and its score reached in play, so that the board
/// opens the dialog itself. The dialog, or null.
Menu::GuiLevelComplete* WinLevel(engine::Engine& engine) {
    board::GameManager* manager = PlayBoard(engine);
    board::Level* level = manager ? manager->getLevel() : nullptr;
    if (level == nullptr || !BreakBlocks(engine, *manager, *level)) return nullptr;
    level->setScore(3 * level->getScoreGoal());
    Menu::GuiLevelComplete* dialog = nullptr;
    StepUntil(
        engine,
        [&] {
            dialog = FindOn<Menu::GuiLevelComplete>(engine, board::DialogTemplates{}.levelComplete);
            return dialog != nullptr;
        },
        5);
    return dialog;
}

/// The level lost in the way `lose` brings about; `frontier` is the player's furthest level.
std::function<void(engine::Engine&)> LoseLevel(std::function<void(board::GameManager&)> lose, int frontier = 1) {
    return [lose = std::move(lose), frontier](engine::Engine& engine) {
        levels::LevelFactory::Get().lastUnlockedLevel = frontier;
        if (board::GameManager* manager = PlayBoard(engine)) lose(*manager);
    };
}

void AddPlayDialogStates(std::vector<ScreenState>& states) {
    states.push_back({"LevelGame/in-play", "LevelGame", 1, [](engine::Engine& engine) { PlayBoard(engine); }});
    states.push_back(
        {"LevelGame/hint", "LevelGame", 1, [](engine::Engine& engine) {
             PassObjectives(engine);
             StepUntil(
                 engine, [&] { return FindOn<Menu::GuiHints>(engine, board::DialogTemplates{}.hints) != nullptr; }, 5);
         }});
    states.push_back({"LevelGame/pause", "LevelGame", 1, [](engine::Engine& engine) {
                          if (board::GameManager* manager = PlayBoard(engine)) manager->PauseGame(true);
                      }});
    states.push_back({"LevelGame/out-of-moves", "LevelGame", 1,
                      LoseLevel([](board::GameManager& manager) { manager.StartOutOfMoves(); })});
    // Level 3 has a time limit: the clock is run down to its last moment.
    states.push_back({"LevelGame/time-up", "LevelGame", 3, LoseLevel([](board::GameManager& manager) {
                          if (board::Level* level = manager.getLevel()) level->setTimeLimit(0.01f);
                      })});
    states.push_back(
        {"LevelGame/clogged", "LevelGame", 1, LoseLevel([](board::GameManager& manager) { manager.GameOver(); })});
    // An earlier level than the furthest: no skip on offer, only retry and the map.
    states.push_back({"LevelGame/out-of-moves-earlier-level", "LevelGame", 1,
                      LoseLevel([](board::GameManager& manager) { manager.StartOutOfMoves(); }, 5)});
    states.push_back({"LevelGame/skip-confirm", "LevelGame", 1, [](engine::Engine& engine) {
                          board::GameManager* manager = PlayBoard(engine);
                          if (manager == nullptr) return;
                          manager->StartOutOfMoves();
                          Menu::GuiMissionFailed* dialog = nullptr;
                          StepUntil(
                              engine,
                              [&] {
                                  engine::Object* o = engine.Objects().FindByName("dialog/mission-failed");
                                  dialog = o ? o->Get<Menu::GuiMissionFailed>() : nullptr;
                                  return dialog != nullptr && dialog->Landed();
                              },
                              5);
                          if (dialog) dialog->OpenSkip();
                      }});
    states.push_back({"LevelGame/no-lives", "LevelGame", 1, [](engine::Engine& engine) {
                          PlayBoard(engine);
                          engine.Objects().Create("No lives").Add<Menu::GuiNoLives>();
                      }});
}

void AddPlayAdStates(std::vector<ScreenState>& states) {
    // The offer is made to a player who has come this far, and is weighed as the dialog opens.
    states.push_back({"LevelGame/boost-offer", "LevelGame", 6,
                      [](engine::Engine& engine) {
                          levels::LevelFactory::Get().lastUnlockedLevel = 6;
                          engine.LoadScene("LevelGame");
                      },
                      true});
    // The boost button in each answer the ad can give, over the same offer.
    const auto boostIn = [](Menu::GuiObjectives::AdIconStatus status) {
        return [status](engine::Engine& engine) {
            levels::LevelFactory::Get().lastUnlockedLevel = 6;
            engine.LoadScene("LevelGame");
            engine.Step({});  // the scene changes between frames: the dialog found next is the new one's
            StepUntil(engine, [&] { return engine.Objects().FindWithTag(Menu::GuiObjectives::kTag) != nullptr; }, 2);
            if (engine::Object* o = engine.Objects().FindWithTag(Menu::GuiObjectives::kTag)) {
                if (auto* objectives = o->Get<Menu::GuiObjectives>()) objectives->SetStatus(status);
            }
        };
    };
    using Boost = Menu::GuiObjectives::AdIconStatus;
    states.push_back({"LevelGame/boost-loading", "LevelGame", 6, boostIn(Boost::Loading), true});
    states.push_back({"LevelGame/boost-failed", "LevelGame", 6, boostIn(Boost::Failed), true});
    states.push_back({"LevelGame/boost-skipped", "LevelGame", 6, boostIn(Boost::Skipped), true});
    states.push_back({"LevelGame/level-complete", "LevelGame", 1, [](engine::Engine& engine) { WinLevel(engine); }});
    // The count-up run out: every star stamped and the continue sign landed under the board.
    states.push_back({"LevelGame/level-complete-landed", "LevelGame", 1, [](engine::Engine& engine) {
                          Menu::GuiLevelComplete* dialog = WinLevel(engine);
                          StepUntil(engine, [&] { return dialog != nullptr && dialog->CanContinue(); }, 30);
                      }});
    // Level 15 asks for a rating once its count-up has run.
    states.push_back(
        {"LevelGame/rate-prompt", "LevelGame", 15, [](engine::Engine& engine) {
             WinLevel(engine);
             StepUntil(engine, [&] { return engine.Objects().FindByName(Menu::RateUs::kTemplate) != nullptr; }, 30);
         }});
    const auto shopAt = [](float elapsedSeconds) {
        return [elapsedSeconds](engine::Engine& engine) {
            levels::LevelFactory::Get().RubyCountDown = elapsedSeconds;
            if (board::GameManager* manager = PlayBoard(engine)) manager->OpenShop();
        };
    };
    states.push_back({"LevelGame/shop-counting", "LevelGame", 1, shopAt(305)});
    states.push_back({"LevelGame/shop-due", "LevelGame", 1, shopAt(700)});
}

}  // namespace

void AddPlayStates(std::vector<ScreenState>& states) {
    AddPlayDialogStates(states);
    AddPlayAdStates(states);
}

}  // namespace app
