#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ScreenFixture.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/Sprite.h"
#include "host/FolderResources.h"
#include "meta/SessionManager.h"
#include "screens/GuiHints.h"
#include "screens/GuiLevelComplete.h"
#include "screens/GuiMissionFailed.h"
#include "screens/GuiNoLives.h"
#include "screens/GuiObjectives.h"
#include "screens/GuiPause.h"
#include "screens/LevelMapMove.h"
#include "screens/LongLived.h"
#include "screens/MapScreens.h"

namespace screens_test {
namespace {

using board::GameManager;
using Status = GameManager::Status;
using engine::Key;

/// The roads through a level other than a plain win: its hint, the pause, each way to lose and what follows.
class PlayRoadsTest : public ScreenTest {
protected:
    template <class T>
    T* Find(const char* name) {
        engine::Object* object = Engine().Objects().FindByName(name);
        return object ? object->Get<T>() : nullptr;
    }
    GameManager* Manager() { return GameManager::getInstance(); }
    Menu::GuiHints* Hint() {
        engine::Object* o = Engine().Objects().FindWithTag(Menu::GuiHints::kTag);
        return o ? o->Get<Menu::GuiHints>() : nullptr;
    }
    Menu::GuiMissionFailed* Failed() { return Find<Menu::GuiMissionFailed>("dialog/mission-failed"); }

    /// A new process over the same data folder, with the services its start-up scene leaves running.
    void Start() {
        Launch();
        Progress().LoadGameData();
        Menu::AddLongLivedServices(Engine().Objects());
    }
    /// Opens level `n` and plays its goals away; the hint, when one shows, is left open. `boardOf`, when given,
    /// is the level whose cells and goals are played under that number.
    void Begin(int n, int boardOf = 0) {
        Progress().CurrentLevel = n;
        std::string error;
        ASSERT_TRUE(app::OpenScene(Engine(), "LevelGame", error)) << error;
        host->Step();
        if (boardOf > 0) {
            // The board's level is made again from the other level's data, before its goals show.
            Manager()->levelSource = [boardOf](int number) -> std::unique_ptr<board::Level> {
                std::string problem;
                std::optional<levels::LevelDefinition> d = levels::LevelFactory::Get().loadLevel(boardOf, 0, problem);
                if (!d) return nullptr;
                d->number = number;
                return std::make_unique<board::Level>(*d);
            };
            Manager()->LoadLevel(n);
        }
        ASSERT_TRUE(RunUntil([&] { return Find<Menu::GuiObjectives>("dialog/objectives") != nullptr; }, 2));
        Wait(1.1);
        Find<Menu::GuiObjectives>("dialog/objectives")->PlayClicked();
        ASSERT_TRUE(RunUntil([&] { return Find<Menu::GuiObjectives>("dialog/objectives") == nullptr; }, 3));
    }
    /// Level `n` taking moves.
    void Play(int n, int boardOf = 0) {
        Begin(n, boardOf);
        ASSERT_TRUE(RunUntil(
            [&] {
                if (Menu::GuiHints* hint = Hint()) hint->Close();
                return Manager() != nullptr && Manager()->Playing();
            },
            8));
    }
    bool FailedLanded() {
        return RunUntil([&] { return Failed() != nullptr && Failed()->Landed(); }, 10);
    }
    int SessionFails() { return meta::SessionManager::current()->LastLevelFails; }
};

struct Loss {
    const char* cause;
    int level;
    std::function<void(GameManager&)> lose;
    Status status;
    const char* title;
};

TEST_F(PlayRoadsTest, EachWayToLoseNamesItsCauseAndCountsAFailureOnTheFurthestLevelOnly) {
    const Loss losses[] = {
        {"out of moves", 1,
         [](GameManager& m) {
             m.getLevel()->setMoves(0);
             m.findMatches();  // the settled board with no moves left
         },
         Status::OutOfMoves, "Out of Moves!"},
        {"time up", 3, [](GameManager& m) { m.getLevel()->setTimeLimit(0.05f); }, Status::TimeUp, "Time Up!"},
        {"clogged board", 1, [](GameManager& m) { m.GameOver(); }, Status::Failed, "Mission Failed"},
    };
    for (const Loss& loss : losses) {
        for (const int frontier : {loss.level, loss.level + 4}) {
            SCOPED_TRACE(std::string(loss.cause) + ", furthest level " + std::to_string(frontier));
            Start();
            Progress().lastUnlockedLevel = frontier;
            Play(loss.level);
            const int failsBefore = SessionFails();
            loss.lose(*Manager());
            ASSERT_TRUE(FailedLanded());
            EXPECT_EQ(Manager()->GameStatus, loss.status);
            EXPECT_EQ(Failed()->Cause(), loss.title);
            EXPECT_EQ(SessionFails() - failsBefore, frontier == loss.level ? 1 : 0);
            EXPECT_EQ(Failed()->SkipOffered(), frontier == loss.level) << "the skip is for the furthest level";
        }
    }
}

TEST_F(PlayRoadsTest, RepeatedFailuresOnTheFurthestLevelEaseItAfterARetry) {
    Start();
    Play(1);
    const int movesAtFirst = Manager()->getLevel()->getMaxMoves();
    meta::SessionManager::current()->LastLevelFails = 20;  // one short of the first extra move
    Manager()->StartOutOfMoves();
    ASSERT_TRUE(FailedLanded());
    EXPECT_EQ(SessionFails(), 21);
    Click(Failed()->RetryButton().Center());
    Play(1);
    EXPECT_EQ(Manager()->getLevel()->getMaxMoves(), movesAtFirst + 1);
}

TEST_F(PlayRoadsTest, TheSkipIsNeverOfferedOnceEveryLevelIsOpen) {
    Start();
    Progress().lastUnlockedLevel = levels::LevelFactory::MaxLevels;
    Play(1);
    Manager()->StartOutOfMoves();
    ASSERT_TRUE(FailedLanded());
    EXPECT_FALSE(Failed()->SkipOffered());
}

TEST_F(PlayRoadsTest, PauseResumesRetriesAndLeaves) {
    Start();
    Play(1);
    Manager()->OnPauseClick();
    ASSERT_EQ(Manager()->GameStatus, Status::Paused);
    host->Step();
    Click(Menu::GuiPause::kResume.Center());
    EXPECT_EQ(Manager()->GameStatus, Status::Ready);
    EXPECT_EQ(Find<Menu::GuiPause>("dialog/pause"), nullptr);

    Manager()->OnPauseClick();
    host->Step();
    Click(Menu::GuiPause::kRetry.Center());
    EXPECT_EQ(Find<Menu::GuiPause>("dialog/pause"), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Find<Menu::GuiObjectives>("dialog/objectives") != nullptr; }, 3))
        << "the level starts again with its goals";

    Start();
    Play(1);
    Manager()->OnPauseClick();
    host->Step();
    Click(Menu::GuiPause::kExit.Center());
    Click(Menu::GuiPause::kExit.Center());
    ASSERT_TRUE(ReachScene("LevelMap", 2));
}

TEST_F(PlayRoadsTest, OneBackPressReachesTheTopmostScreenAlone) {
    Start();
    Play(1);
    Press(Key::Escape);
    ASSERT_EQ(Manager()->GameStatus, Status::Paused) << "the board pauses";
    Wait(1);
    EXPECT_EQ(Scene(), "LevelGame") << "and the same press does not leave through the new pause dialog";
    Press(Key::Escape);
    EXPECT_TRUE(ReachScene("LevelMap", 2)) << "the next press leaves from the pause dialog";

    // A screen over a running board takes the press: the board behind it does not pause.
    Start();
    Play(1);
    Engine().Objects().Create("No lives").Add<Menu::GuiNoLives>();
    host->Step();
    Press(Key::Escape);
    EXPECT_EQ(Manager()->GameStatus, Status::Ready);
    EXPECT_EQ(Find<Menu::GuiPause>("dialog/pause"), nullptr);

    // Over a lost level, the press leaves from the dialog and the board behind does not pause.
    Start();
    Play(1);
    Manager()->StartOutOfMoves();
    ASSERT_TRUE(FailedLanded());
    Press(Key::Escape);
    EXPECT_EQ(Find<Menu::GuiPause>("dialog/pause"), nullptr);
    EXPECT_TRUE(ReachScene("LevelMap", 3));
}

TEST_F(PlayRoadsTest, TheBackKeyPausesOnlyWhereItIsTheDevicesBackKey) {
    Launch(engine::PlatformKind::IPhone);
    Progress().LoadGameData();
    Play(1);
    Press(Key::Escape);
    EXPECT_EQ(Manager()->GameStatus, Status::Ready);
}

/// The baked assets in a folder of their own, with level 1's hint card lent a plain panel (`pictured`) or
/// taken away, so that both roads into a hint level are played whatever the art holds.
class HintCardTest : public PlayRoadsTest {
protected:
    explicit HintCardTest(bool pictured) : pictured(pictured) {}
    void SetUp() override {
        const std::filesystem::path baked = host::ProgramAssetsFolder();
        folder = std::filesystem::temp_directory_path() /
                 ("hint-assets-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(baked)) {
            if (entry.path().filename() != "manifest.json")
                std::filesystem::create_directory_symlink(entry.path(), folder / entry.path().filename());
        }
        std::ifstream in(baked / "manifest.json");
        nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(in);
        auto& pictures = manifest["pictures"];
        const std::string card = Menu::GuiHints::PictureName(1);
        if (!pictured) {
            pictures.erase(card);
        } else if (!pictures.contains(card)) {
            pictures[card] = pictures["ui/panel-cream"];
        }
        std::ofstream(folder / "manifest.json") << manifest.dump();
        assetsFolder = folder;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    const bool pictured;
    std::filesystem::path folder;
};

class HintPictureTest : public HintCardTest {
protected:
    HintPictureTest() : HintCardTest(true) {}
};

class NoHintPictureTest : public HintCardTest {
protected:
    NoHintPictureTest() : HintCardTest(false) {}
};

TEST_F(NoHintPictureTest, ALevelWithNoHintPictureBuildsItsBoardAtOnce) {
    Start();
    Begin(1);
    EXPECT_EQ(Hint(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Manager()->Playing(); }, 3));
}

TEST_F(HintPictureTest, TheBoardWaitsWhileTheHintIsOpenAndIsBuiltWhenItCloses) {
    Start();
    Begin(1);
    ASSERT_TRUE(RunUntil([&] { return Hint() != nullptr; }, 2));
    Wait(3);
    EXPECT_NE(Hint(), nullptr) << "the hint stays until closed";
    EXPECT_FALSE(Manager()->Playing()) << "no board while the hint is open";
    const engine::Rect picture = Hint()->BoardRect();
    EXPECT_FLOAT_EQ(picture.width, 0.6f * engine::kLogicalWidth);
    EXPECT_FLOAT_EQ(picture.y, (engine::kLogicalHeight - 50 - picture.height) / 2);
    Click(Hint()->CloseButton().Center());
    EXPECT_EQ(Hint(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Manager()->Playing(); }, 5));
}

// The card carries its own "Got it!" button; the dialog draws nothing over the card and takes the press there.
TEST_F(HintPictureTest, TheCardsOwnButtonIsTheOnlyOneAndClosesTheHint) {
    Start();
    Begin(1);
    ASSERT_TRUE(RunUntil([&] { return Hint() != nullptr; }, 2));
    host->Step();
    const engine::Rect card = Hint()->BoardRect();
    const engine::DrawList& picture = host->Draw();
    ASSERT_FALSE(picture.commands.empty());
    const engine::DrawCommand& top = picture.commands.back();
    EXPECT_EQ(top.kind, engine::DrawCommand::Kind::Sprite);
    EXPECT_EQ(top.sprite.center, card.Center()) << "something is drawn over the hint card";
    EXPECT_EQ(top.sprite.size, (Vec2{card.width, card.height}));
    // The middle of the button on the 480 x 640 card.
    Click({card.x + card.width * 231 / 480, card.y + card.height * 558 / 640});
    EXPECT_EQ(Hint(), nullptr);
}

TEST_F(HintPictureTest, TheBackKeyClosesTheHintAndNothingBehindIt) {
    Start();
    Begin(1);
    ASSERT_TRUE(RunUntil([&] { return Hint() != nullptr; }, 2));
    host->Step();
    Press(Key::Escape);
    EXPECT_EQ(Hint(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Manager()->Playing(); }, 5));
    EXPECT_EQ(Scene(), "LevelGame");
    EXPECT_EQ(Find<Menu::GuiPause>("dialog/pause"), nullptr);
}

TEST_F(PlayRoadsTest, WinningTheFirstChaptersLastLevelOpensTheSecondChapter) {
    Start();
    Progress().lastUnlockedLevel = levels::LevelFactory::Ch1Levels;
    Play(levels::LevelFactory::Ch1Levels, 1);  // on the first level's plain board, won on its score
    board::Level& level = *Manager()->getLevel();
    level.setScore(level.getScoreGoal() * 2);
    Menu::GuiLevelComplete* complete = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            complete = Find<Menu::GuiLevelComplete>("dialog/level-complete");
            return complete != nullptr && complete->CanContinue();
        },
        30));
    Click(complete->ContinueButton().Center());
    ASSERT_TRUE(ReachScene("Chapters", 3));
    host->Step();
    EXPECT_TRUE(Find<Menu::Chapters>("Chapters")->ChapterOpen(2));

    Launch();
    Open("Chapters");
    EXPECT_TRUE(Find<Menu::Chapters>("Chapters")->ChapterOpen(2)) << "after a restart too";
    EXPECT_EQ(Progress().lastUnlockedLevel, levels::LevelFactory::Ch1Levels + 1);
}

TEST_F(PlayRoadsTest, TheNoLivesNoticeLeavesForTheMapOnce) {
    Start();
    Play(1);
    auto& notice = Engine().Objects().Create("No lives").Add<Menu::GuiNoLives>();
    host->Step();
    Click(Menu::GuiNoLives::kExit.Center());
    EXPECT_TRUE(notice.IsLeaving());
    notice.Exit();
    Wait(0.2);
    EXPECT_EQ(Scene(), "LevelGame") << "it waits a moment";
    ASSERT_TRUE(ReachScene("LevelMap", 1));
}

TEST_F(PlayRoadsTest, TheMapDragFollowsKeysAndFingerGlidesOnAndLeavesOnBack) {
    Launch();
    Open("LevelMap");
    engine::Object& camera = engine::Camera::Main()->GetObject();
    camera.SetPosition({0, 10, 0});
    auto& move = Engine().Objects().Create("Map drag").Add<Menu::LevelMapMove>();
    host->Step();

    host->Step({KeyEvent(InputEvent::Type::KeyDown, Key::Right)});
    host->Step({KeyEvent(InputEvent::Type::KeyUp, Key::Right)});
    EXPECT_NEAR(camera.Position().x, 0.5f, 1e-4) << "one held frame, one step";
    camera.SetPosition({0, 10, 0});

    host->Step({Pointer(InputEvent::Type::PointerDown, {500, 900})});
    host->Step({Pointer(InputEvent::Type::PointerMove, {530, 880})});
    // 30 pixels right and 20 up x 6 x a frame x -0.01 x the height of 10
    const float perPixel = 6 * static_cast<float>(engine::Engine::kStepSeconds) * -0.01f * 10;
    EXPECT_NEAR(camera.Position().x, 30 * perPixel, 1e-4);
    EXPECT_NEAR(camera.Position().z, 20 * perPixel, 1e-4) << "a finger going up is a step up";
    host->Step({Pointer(InputEvent::Type::PointerUp, {530, 880})});
    const float releasedX = camera.Position().x;
    host->Step();
    EXPECT_LT(camera.Position().x, releasedX) << "the drag glides on after release";
    Wait(2);
    const engine::Vec3 rest = camera.Position();
    host->Step();
    EXPECT_EQ(camera.Position().x, rest.x) << "and comes to rest";

    Press(Key::Escape);
    EXPECT_TRUE(move.IsLeaving());
    EXPECT_TRUE(ReachScene("LevelMenu", 1));
}

}  // namespace
}  // namespace screens_test
